#include "Component.h"

#include "Collider.h"
#include "Engine.h"
#include "Physics.h"
#include "Scene.h"

namespace eng {

// References share this token, so they can see that the component is gone without touching its
// memory.
Component::~Component() { life_->alive = false; }

const Operations& Component::operations() const {
    static const Operations none;
    return none;
}

SceneObject& Component::owner() const {
    // A static field may keep a component past its scene; its object is gone with the scene.
    if (!life_->alive) throw NullReference("component of a destroyed object");
    return *owner_;
}

Ref<SceneObject> Component::objectRef() const { return owner().ref(); }

void Component::setEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    // Physics must hear of the change, because it keeps its own record of colliders.
    if (role_ == ComponentRole::Collider) owner_->scene().physics().objectChanged(*owner_);
    // A component first enabled after its creation still owes its `onStart`, so it is queued here;
    // one that has started is not queued again.
    if (on && created_ && !started_) owner_->scene().pendingStart_.push_back(this);
}

// The life check must come before the use of `owner_`, which may dangle once the object is
// destroyed.
bool Component::activeAndEnabled() const { return enabled_ && life_->alive && owner_->activeInHierarchy(); }

namespace {
const Operations::Entry& lookup(const Component& c, std::string_view name) {
    if (const auto* e = c.operations().find(name)) return *e;
    throw EngineError(typeName(typeid(c)) + " has no operation \"" + std::string(name) + "\"");
}
}  // namespace

// The name is resolved now, so an unknown operation throws here and not after the delay.
void Component::invoke(std::string_view operation, float delay) {
    scene().scheduler().callLater(*this, lookup(*this, operation), delay);
}

void Component::call(std::string_view operation, const Operations::Arg& arg) {
    const auto& e = lookup(*this, operation);
    // An entry without a plain call is taken to be a routine, which runs at once up to its first
    // wait.
    if (e.call)
        e.call(*this, arg);
    else
        startRoutine(e.routine(*this));
}

void Component::startRoutine(Routine routine) { scene().scheduler().start(*this, std::move(routine)); }

void Component::startRoutine(std::string_view name) {
    const auto& e = lookup(*this, name);
    if (!e.routine) throw EngineError("\"" + std::string(name) + "\" is not a routine");
    startRoutine(e.routine(*this));
}

// These shortcuts go through `owner()`, so they throw `NullReference` after destruction, while
// `object()` makes no such check.
Engine& Component::engine() const { return owner().engine(); }
Scene& Component::scene() const { return owner().scene(); }
Log& Component::log() const { return engine().log(); }
PrefStore& Component::prefs() const { return engine().prefs(); }
Input& Component::input() const { return engine().input(); }
Random& Component::random() const { return engine().random(); }
const Time& Component::time() const { return engine().time(); }

}  // namespace eng
