#include "Scene.h"

#include <algorithm>

#include "Collider.h"
#include "Engine.h"
#include "Physics.h"

namespace eng {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(&engine),
      name_(std::move(name)),
      buildIndex_(buildIndex),
      scheduler_(engine),
      physics_(std::make_unique<Physics>(engine)) {
    objectWalk_.reserve(64);
    componentWalk_.reserve(64);
    // Destroying in play (a taken cube, a landed effect) then files its components without heap.
    lostComponents_.reserve(256);
    graveyard_.reserve(256);
}

Scene::~Scene() {
    scheduler_.clear();
    // Roots stay listed while the scene goes (look-ups skip the destroyed ones), so taking
    // each out of the list does not cost a pass over the rest.
    tearingDown_ = true;
    // A copy, since an onDestroy hook may still create a root and grow roots_ during the loop.
    auto roots = roots_;
    for (auto* r : roots) destroyNow(*r);
    // Both lists are declared before the scheduler and physics, so without explicit clearing they
    // would be freed after those were gone.
    graveyard_.clear();
    objects_.clear();
}

SceneObject& Scene::newObject(std::string name) {
    // Each object is allocated on its own, so the raw pointers in roots_ and children_ survive
    // growth of objects_.
    objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    return *objects_.back();
}

Ref<SceneObject> Scene::create(std::string name, const Ref<SceneObject>& parent) {
    SceneObject& o = newObject(std::move(name));
    roots_.push_back(&o);
    if (parent) o.setParent(parent, false);
    return o.ref();
}

SceneObject& Scene::copyTree(const SceneObject& src, SceneObject* parent) {
    SceneObject& o = newObject(src.name_);
    o.tag_ = src.tag_;
    o.active_ = src.active_;
    o.localPos_ = src.localPos_;
    o.localRot_ = src.localRot_;
    o.localScale_ = src.localScale_;
    o.parent_ = parent;
    if (parent)
        parent->children_.push_back(&o);
    else
        roots_.push_back(&o);
    // A component destroyed this frame is still listed, hence the alive check. hooks_ is carried
    // over because the concrete type that addComponent derives it from is not known here.
    for (const auto& c : src.components_)
        if (c->alive()) o.attach(c->clone(), c->hooks_);
    for (const auto* ch : src.children_) copyTree(*ch, &o);
    return o;
}

Ref<SceneObject> Scene::instantiate(const SceneObject& original, const Ref<SceneObject>& parent) {
    bool wasLoading = loading_;
    loading_ = true;  // the copy's components are created together once it is complete
    // Copied as a root even when a parent is given: if that parent were the original itself, the
    // copy would be added to the very child list being walked.
    SceneObject& o = copyTree(original, nullptr);
    if (parent) {
        o.setParent(parent, false);
    } else {
        o.localPos_ = original.position();
        o.localRot_ = original.rotation();
        o.localScale_ = original.lossyScale();
        o.markDirty();
    }
    // Restored rather than set to false: during scene building the copy stays uncreated until
    // finishLoading handles it.
    loading_ = wasLoading;
    if (!loading_ && o.activeInHierarchy()) activate(o);
    return o.ref();
}

Ref<SceneObject> Scene::instantiate(const SceneObject& original, Vec3 position, Quat rotation,
                                    const Ref<SceneObject>& parent) {
    bool wasLoading = loading_;
    loading_ = true;
    SceneObject& o = copyTree(original, nullptr);
    o.localPos_ = position;
    o.localRot_ = rotation;
    // The template's local scale becomes the copy's world scale: with local scale 2 and a parent
    // of scale 4, setParent stores 0.5.
    o.localScale_ = original.localScale_;
    o.markDirty();
    if (parent) o.setParent(parent, true);
    loading_ = wasLoading;
    if (!loading_ && o.activeInHierarchy()) activate(o);
    return o.ref();
}

void Scene::componentAdded(SceneObject& owner, Component& c) {
    if (!loading_ && owner.activeInHierarchy()) createComponent(c);
}

void Scene::createComponent(Component& c) {
    if (c.created_ || !c.alive()) return;
    c.created_ = true;
    if (c.hooks_ & kHookFrame) frameList_.push_back(&c);
    if (c.hooks_ & kHookAfterFrame) afterList_.push_back(&c);
    if (c.hooks_ & kHookInput) inputList_.push_back(&c);
    // The walk's copy has room for the longest hook list, so walking them needs no heap.
    walkCopy_.reserve(std::max({frameList_.capacity(), afterList_.capacity(), inputList_.capacity()}));
    pendingStart_.push_back(&c);
    engine_->guard(c, "onCreate", [&] { c.onCreate(); });
}

void Scene::activate(SceneObject& root) {
    if (loading_) return;
    // Components of the whole subtree that have never been active are created now. The walk
    // runs on lists the scene keeps: a creation hook may activate or destroy objects in turn,
    // and each walk only takes entries above those it found.
    const std::size_t base = objectWalk_.size();
    objectWalk_.push_back(&root);
    while (objectWalk_.size() > base) {
        SceneObject* o = objectWalk_.back();
        objectWalk_.pop_back();
        if (!o->activeInHierarchy()) continue;
        // The components there are now: a creation hook may add components. Destroyed ones
        // stay allocated until the frame ends.
        const std::size_t first = componentWalk_.size();
        for (auto& c : o->components_) componentWalk_.push_back(c.get());
        const std::size_t end = componentWalk_.size();
        for (std::size_t i = first; i < end; ++i) {
            Component* c = componentWalk_[i];
            if (!c->created_)
                createComponent(*c);
            else if (!c->started_)
                pendingStart_.push_back(c);
        }
        componentWalk_.resize(first);
        for (auto* ch : o->children_) objectWalk_.push_back(ch);
    }
}

void Scene::finishLoading() {
    loading_ = false;
    for (auto* r : std::vector<SceneObject*>(roots_.begin(), roots_.end()))
        if (r->alive() && r->activeInHierarchy()) activate(*r);
    // Room for what play copies (popups, effects) above what the scene was built with.
    constexpr std::size_t kRoom = 256;
    objects_.reserve(objects_.size() + kRoom);
    roots_.reserve(roots_.size() + kRoom);
    frameList_.reserve(frameList_.size() + kRoom);
    afterList_.reserve(afterList_.size() + kRoom);
    inputList_.reserve(inputList_.size() + kRoom);
    walkCopy_.reserve(std::max({frameList_.capacity(), afterList_.capacity(), inputList_.capacity()}));
    // The starts trade lists each frame, so both need the room.
    pendingStart_.reserve(pendingStart_.size() + kRoom);
    scratch_.reserve(pendingStart_.capacity());
}

void Scene::destroy(SceneObject& object, float delay) {
    if (delay > 0) {
        scheduler_.destroyLater(object, delay);
        return;
    }
    destroyNow(object);
}

void Scene::destroyNow(SceneObject& object) {
    if (object.destroyPending_) return;
    // Leave the hierarchy at once, so child counts and look-ups no longer see the object.
    if (object.parent_)
        std::erase(object.parent_->children_, &object);
    else if (!tearingDown_)
        std::erase(roots_, &object);
    object.parent_ = nullptr;
    // On the scene's walk list, as in `activate` (an `onDestroy` may destroy more).
    const std::size_t base = objectWalk_.size();
    objectWalk_.push_back(&object);
    while (objectWalk_.size() > base) {
        SceneObject* o = objectWalk_.back();
        objectWalk_.pop_back();
        o->destroyPending_ = true;
        o->life_->alive = false;
        for (auto& c : o->components_) {
            if (!c->alive()) continue;
            if (c->created_) engine_->guard(*c, "onDestroy", [&] { c->onDestroy(); });
            c->life_->alive = false;
        }
        for (auto* ch : o->children_) objectWalk_.push_back(ch);
    }
    anyDestroyed_ = true;
    anyObjectDestroyed_ = true;
}

void Scene::destroyComponent(Component& c) {
    if (!c.alive()) return;
    if (c.created_) engine_->guard(c, "onDestroy", [&] { c.onDestroy(); });
    c.life_->alive = false;
    anyDestroyed_ = true;
    // The component itself stays in its owner's list until removeDestroyed takes it out.
    lostComponents_.push_back(c.owner_);
}

void Scene::collect(SceneObject& o, bool includeInactive, std::vector<Ref<SceneObject>>& out) const {
    // Testing activeSelf is enough because the walk comes down from the roots: an inactive parent
    // has already cut off its subtree.
    if (!o.alive() || (!includeInactive && !o.activeSelf())) return;
    out.push_back(o.ref());
    for (auto* c : o.children_) collect(*c, includeInactive, out);
}

std::vector<Ref<SceneObject>> Scene::objects(bool includeInactive) const {
    std::vector<Ref<SceneObject>> out;
    out.reserve(objects_.size());
    for (auto* r : roots_) collect(*r, includeInactive, out);
    return out;
}

Ref<SceneObject> Scene::findWithTag(std::string_view tag) const {
    SceneObject* o = firstObject(false, [tag](const SceneObject& x) { return x.compareTag(tag); });
    return o ? o->ref() : Ref<SceneObject>();
}

std::vector<Ref<SceneObject>> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<Ref<SceneObject>> out;
    for (auto& o : objects(false))
        if (o->compareTag(tag)) out.push_back(o);
    return out;
}

Ref<SceneObject> Scene::find(std::string_view name) const {
    SceneObject* o = firstObject(false, [name](const SceneObject& x) { return x.name() == name; });
    return o ? o->ref() : Ref<SceneObject>();
}

bool Scene::precedes(const SceneObject& a, const SceneObject& b) const {
    auto depth = [](const SceneObject* o) {
        int d = 0;
        for (; o->parent_; o = o->parent_) ++d;
        return d;
    };
    const SceneObject* x = &a;
    const SceneObject* y = &b;
    int dx = depth(x), dy = depth(y);
    // The deeper one climbs first: with a at depth 3 and b at depth 1, x rises two levels and both
    // then stand at depth 1.
    for (; dx > dy; --dx) x = x->parent_;
    for (; dy > dx; --dy) y = y->parent_;
    if (x == y) return &b != y;  // one is an ancestor of the other: the ancestor comes first
    while (x->parent_ != y->parent_) x = x->parent_, y = y->parent_;
    // x and y are now siblings, or two roots, so the first one met in the shared list decides.
    for (const SceneObject* o : x->parent_ ? x->parent_->children_ : roots_) {
        if (o == x) return true;
        if (o == y) return false;
    }
    return false;
}

void Scene::runStarts() {
    if (pendingStart_.empty()) return;
    // Starts may create objects whose components start next frame.
    scratch_.swap(pendingStart_);
    pendingStart_.clear();
    for (Component* c : scratch_) {
        if (c->started_ || !c->alive()) continue;
        if (!c->activeAndEnabled()) continue;  // queued again when it becomes active
        c->started_ = true;
        engine_->guard(*c, "onStart", [&] { c->onStart(); });
    }
    scratch_.clear();
}

template <class F>
void Scene::walk(const std::vector<Component*>& list, F&& hook) {
    // Walk a copy: hooks may add or destroy components.
    walkCopy_.assign(list.begin(), list.end());
    for (Component* c : walkCopy_)
        if (c->started_ && c->activeAndEnabled()) hook(*c);
    walkCopy_.clear();
}

void Scene::runFrameHooks() {
    walk(frameList_, [this](Component& c) { engine_->guard(c, "onFrame", [&] { c.onFrame(); }); });
}

void Scene::runAfterFrameHooks() {
    walk(afterList_, [this](Component& c) { engine_->guard(c, "onAfterFrame", [&] { c.onAfterFrame(); }); });
}

void Scene::runInputHooks() {
    walk(inputList_, [this](Component& c) { engine_->guard(c, "onInput", [&] { c.onInput(); }); });
}

void Scene::removeDestroyed() {
    if (!anyDestroyed_) return;
    anyDestroyed_ = false;
    auto dead = [](Component* c) { return !c->alive(); };
    std::erase_if(frameList_, dead);
    std::erase_if(afterList_, dead);
    std::erase_if(inputList_, dead);
    std::erase_if(pendingStart_, dead);
    // Only the objects that lost a component are walked, so a scene that drops a component
    // every frame (the water rebuilding its collider) does not pay for all of its objects.
    for (SceneObject* o : lostComponents_) {
        if (o->destroyPending_) continue;
        auto& comps = o->components_;
        for (auto it = comps.begin(); it != comps.end();) {
            if (!(*it)->alive()) {
                if ((*it)->role() == ComponentRole::Collider) --o->colliderCount_;
                graveyard_.push_back(std::move(*it));
                it = comps.erase(it);
            } else {
                ++it;
            }
        }
    }
    lostComponents_.clear();
    if (anyObjectDestroyed_) {
        anyObjectDestroyed_ = false;
        for (auto& o : objects_)
            if (o->destroyPending_)
                for (auto& c : o->components_) graveyard_.push_back(std::move(c));
        std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& o) { return o->destroyPending_; });
    }
    graveyard_.clear();
}

}  // namespace eng
