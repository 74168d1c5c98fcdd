#include "SceneObject.h"

#include <algorithm>

#include "Collider.h"
#include "Component.h"
#include "Engine.h"
#include "Physics.h"
#include "Scene.h"

namespace eng {

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(&scene), life_(makeLife()), name_(std::move(name)) {}

// The life token is shared with the handles, so they can still read it after the object is gone.
SceneObject::~SceneObject() { life_->alive = false; }

Engine& SceneObject::engine() const { return scene_->engine(); }

bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return !destroyPending_;
}

void SceneObject::setActive(bool active) {
    if (active == active_) return;
    // Taken before the flag changes. Under an inactive parent the result is false both before and
    // after, so onActiveChanged does nothing.
    bool was = activeInHierarchy();
    active_ = active;
    onActiveChanged(was);
}

void SceneObject::onActiveChanged(bool wasActive) {
    bool now = activeInHierarchy();
    if (now == wasActive) return;
    if (now) scene_->activate(*this);
    markDirty();  // colliders enter or leave the physics world
}

// ---- transform ----

void SceneObject::markDirty() {
    dirty_ = true;
    if (colliderCount_ > 0) scene_->physics().objectChanged(*this);
    for (auto* c : children_) c->markDirty();
}

void SceneObject::updateWorld() const {
    if (!dirty_) return;
    if (parent_) {
        parent_->updateWorld();
        worldRot_ = parent_->worldRot_ * localRot_;
        worldScale_ = parent_->worldScale_.scaled(localScale_);
        // With an unrotated parent at x = 10 and scale 2, a local x of 3 gives 10 + 2 * 3 = 16.
        worldPos_ = parent_->worldPos_ + parent_->worldRot_ * parent_->worldScale_.scaled(localPos_);
    } else {
        worldRot_ = localRot_;
        worldScale_ = localScale_;
        worldPos_ = localPos_;
    }
    dirty_ = false;
}

void SceneObject::setLocalPosition(Vec3 p) {
    localPos_ = p;
    markDirty();
}

void SceneObject::setLocalRotation(Quat q) {
    localRot_ = q.normalized();
    markDirty();
}

void SceneObject::setLocalScale(Vec3 s) {
    localScale_ = s;
    markDirty();
}

namespace {
Vec3 divide(Vec3 v, Vec3 s) {
    // An axis scaled to zero cannot be inverted; it yields 0 instead of infinity or NaN.
    auto safe = [](float a, float b) { return b == 0 ? 0 : a / b; };
    return {safe(v.x, s.x), safe(v.y, s.y), safe(v.z, s.z)};
}
}  // namespace

void SceneObject::setPosition(Vec3 p) {
    if (parent_) {
        parent_->updateWorld();
        // The inverse of updateWorld: world x = 16 under a parent at 10 with scale 2 gives (16 -
        // 10) / 2 = 3.
        localPos_ = divide(parent_->worldRot_.inverse() * (p - parent_->worldPos_), parent_->worldScale_);
    } else {
        localPos_ = p;
    }
    markDirty();
}

void SceneObject::setRotation(Quat q) {
    q = q.normalized();
    localRot_ = parent_ ? (parent_->rotation().inverse() * q).normalized() : q;
    markDirty();
}

void SceneObject::setPositionAndRotation(Vec3 p, Quat q) {
    setPosition(p);
    setRotation(q);
}

void SceneObject::translate(Vec3 delta, Space space) {
    // Own axes means rotation only: the object's scale does not stretch delta.
    setPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void SceneObject::rotate(Vec3 eulerDegrees, Space space) {
    Quat q = Quat::euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        setLocalRotation(localRot_ * q);
    else
        setRotation(q * rotation());
}

void SceneObject::rotate(Vec3 axis, float degrees, Space space) {
    Quat q = Quat::angleAxis(degrees, axis);
    if (space == Space::Self)
        setLocalRotation(localRot_ * q);
    else
        setRotation(q * rotation());
}

void SceneObject::rotateAround(Vec3 point, Vec3 axis, float degrees) {
    Quat q = Quat::angleAxis(degrees, axis);
    // The offset from the point is turned: from (1, 0, 0), half a turn about the y axis through
    // the origin leads to (-1, 0, 0).
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

Vec3 SceneObject::transformPoint(Vec3 local) const {
    updateWorld();
    return worldPos_ + worldRot_ * worldScale_.scaled(local);
}

Vec3 SceneObject::inverseTransformPoint(Vec3 world) const {
    updateWorld();
    return divide(worldRot_.inverse() * (world - worldPos_), worldScale_);
}

// ---- hierarchy ----

void SceneObject::setParent(const Ref<SceneObject>& newParent, bool keepWorld) {
    SceneObject* np = newParent.get();
    for (SceneObject* p = np; p; p = p->parent_)
        if (p == this) throw EngineError("an object cannot become a child of its own child");
    // World values and the active state must be read before the links change, as they depend on
    // the old parent.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    bool wasActive = activeInHierarchy();
    if (parent_)
        std::erase(parent_->children_, this);
    else
        std::erase(scene_->roots_, this);
    parent_ = np;
    if (np)
        np->children_.push_back(this);
    else
        scene_->roots_.push_back(this);
    if (keepWorld) {
        if (np) {
            Quat pr = np->rotation();
            Vec3 ps = np->lossyScale();
            // Local values are solved against the new parent: a world scale of 6 under a parent
            // scale of 3 becomes 2.
            localRot_ = (pr.inverse() * wr).normalized();
            localScale_ = divide(ws, ps);
            localPos_ = divide(pr.inverse() * (wp - np->position()), ps);
        } else {
            localPos_ = wp;
            localRot_ = wr;
            localScale_ = ws;
        }
    }
    markDirty();
    // Comes last because it can run creation hooks, which should find the new parent and transform
    // in place.
    onActiveChanged(wasActive);
}

Ref<SceneObject> SceneObject::child(int index) const {
    if (index < 0 || index >= childCount()) throw IndexOutOfRange(index, children_.size());
    return children_[static_cast<std::size_t>(index)]->ref();
}

int SceneObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find(list.begin(), list.end(), this);
    return static_cast<int>(it - list.begin());
}

void SceneObject::setAsLastSibling() {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    std::erase(list, this);
    list.push_back(this);
}

Ref<SceneObject> SceneObject::findChild(std::string_view name) const {
    for (auto* c : children_)
        if (c->name_ == name) return c->ref();
    return {};
}

bool SceneObject::isDescendantOf(const SceneObject& other) const {
    for (const SceneObject* p = parent_; p; p = p->parent_)
        if (p == &other) return true;
    return false;
}

// ---- components ----

void SceneObject::attach(std::shared_ptr<Component> c, unsigned hooks) {
    c->owner_ = this;
    c->hooks_ = hooks;
    c->operations();  // a component type's table is made on first use: with the scene, not in play
    if (c->role() == ComponentRole::Collider) ++colliderCount_;
    components_.push_back(c);
    scene_->componentAdded(*this, *c);
}

}  // namespace eng
