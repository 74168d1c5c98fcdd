#pragma once
#include <memory>
#include <string_view>

#include "Life.h"
#include "Operations.h"
#include "Ref.h"
#include "Routine.h"

namespace eng {

class Engine;
class Scene;
class SceneObject;
class Log;
class PrefStore;
class Input;
class Random;
struct Time;

/// Which hooks a component class overrides; the scene walks only the components that need a hook.
enum HookMask : unsigned {
    kHookFrame = 1u << 0,
    kHookAfterFrame = 1u << 1,
    kHookContacts = 1u << 2,
    kHookInput = 1u << 3,
};

/// The engine's own component kinds that the physics world looks for on every step; telling
/// them apart by a field spares a type test per component.
enum class ComponentRole : unsigned char { Other, Collider, Body, Widget, Button };

/// Base of everything attached to a scene object. Game components derive from `Behaviour<T>`.
///
/// Hooks, in the order the engine calls them: `onCreate` when the component first exists in an
/// active object, `onStart` once before its first frame, `onFrame` every frame, `onAfterFrame`
/// after all per-frame hooks, the contact hooks after each physics step, and `onDestroy`.
/// `onInput` comes right after the overlay has taken the frame's input, every frame, paused
/// or not: a component that answers "back" or a lost focus reads them there.
/// A component of an inactive object gets no per-frame calls and no contacts.
class Component : public std::enable_shared_from_this<Component> {
public:
    Component() : life_(makeLife()) {}
    Component(const Component& o)
        : std::enable_shared_from_this<Component>(),
          life_(makeLife()),
          enabled_(o.enabled_),
          hooks_(o.hooks_),
          role_(o.role_) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    virtual void onCreate() {}
    virtual void onStart() {}
    virtual void onFrame() {}
    virtual void onAfterFrame() {}
    virtual void onInput() {}
    virtual void onTriggerEnter(SceneObject& /*other*/) {}
    virtual void onTriggerStay(SceneObject& /*other*/) {}
    virtual void onTriggerExit(SceneObject& /*other*/) {}
    virtual void onCollisionEnter(SceneObject& /*other*/) {}
    virtual void onDestroy() {}

    /// The operations of this class that can be called by name.
    virtual const Operations& operations() const;
    /// A copy of this component for a copied template object.
    virtual std::shared_ptr<Component> clone() const = 0;

    SceneObject& object() const { return *owner_; }
    Ref<SceneObject> objectRef() const;
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    /// Enabled, not destroyed, and its object active in the hierarchy.
    bool activeAndEnabled() const;
    bool alive() const { return life_->alive; }
    const LifeToken& life() const { return life_; }

    template <class T>
    Ref<T> getComponent() const;

    /// Calls the named operation `delay` seconds from now (a timed call).
    void invoke(std::string_view operation, float delay);
    /// Calls the named operation at once, as a bound control does.
    void call(std::string_view operation, const Operations::Arg& arg = {});
    /// Starts a routine; it runs at once until its first wait.
    void startRoutine(Routine routine);
    /// Starts the routine registered under `name` in `operations()`.
    void startRoutine(std::string_view name);

    Engine& engine() const;
    Scene& scene() const;
    Log& log() const;
    PrefStore& prefs() const;
    Input& input() const;
    Random& random() const;
    const Time& time() const;

    unsigned hooks() const { return hooks_; }
    ComponentRole role() const { return role_; }

protected:
    explicit Component(ComponentRole role) : Component() { role_ = role; }
    /// What `clone` returns: a copy in a block of the block cache, so copying a template in
    /// play needs no heap.
    template <class T>
    static std::shared_ptr<Component> cloneOf(const T& original) {
        return std::allocate_shared<T>(CachedAllocator<T>{}, original);
    }

private:
    friend class SceneObject;
    friend class Scene;
    SceneObject& owner() const;

    SceneObject* owner_ = nullptr;
    LifeToken life_;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    unsigned hooks_ = 0;
    ComponentRole role_ = ComponentRole::Other;
};

/// Base of game components: gives each class its copy for template objects.
template <class T>
class Behaviour : public Component {
public:
    Behaviour() = default;
    std::shared_ptr<Component> clone() const override { return cloneOf(static_cast<const T&>(*this)); }

    Ref<T> self() const { return Ref<T>(const_cast<T*>(static_cast<const T*>(this)), life()); }

protected:
    explicit Behaviour(ComponentRole role) : Component(role) {}
};

/// The hooks class T overrides, found at compile time.
template <class T>
constexpr unsigned hookMaskOf() {
    unsigned m = 0;
    if constexpr (!std::is_same_v<decltype(&T::onFrame), void (Component::*)()>) m |= kHookFrame;
    if constexpr (!std::is_same_v<decltype(&T::onAfterFrame), void (Component::*)()>) m |= kHookAfterFrame;
    if constexpr (!std::is_same_v<decltype(&T::onInput), void (Component::*)()>) m |= kHookInput;
    if constexpr (!std::is_same_v<decltype(&T::onTriggerEnter), void (Component::*)(SceneObject&)> ||
                  !std::is_same_v<decltype(&T::onTriggerStay), void (Component::*)(SceneObject&)> ||
                  !std::is_same_v<decltype(&T::onTriggerExit), void (Component::*)(SceneObject&)> ||
                  !std::is_same_v<decltype(&T::onCollisionEnter), void (Component::*)(SceneObject&)>)
        m |= kHookContacts;
    return m;
}

}  // namespace eng

#include "SceneObject.h"

namespace eng {
template <class T>
Ref<T> Component::getComponent() const {
    return owner_->getComponent<T>();
}
}  // namespace eng
