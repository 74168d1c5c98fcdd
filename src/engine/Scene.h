#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Component.h"
#include "SceneObject.h"
#include "Scheduler.h"

namespace eng {

class Engine;
class Camera;
class Physics;
class Canvas;

/// A loaded scene: owns its objects, their components, timed calls, routines and physics.
/// Replacing the scene destroys everything in it.
class Scene {
public:
    Scene(Engine& engine, std::string name, int buildIndex);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    Engine& engine() const { return *engine_; }
    Scheduler& scheduler() { return scheduler_; }
    /// The scene's colliders and contacts (engine/Physics.h).
    Physics& physics() { return *physics_; }

    /// A new empty object, a root or a child of `parent`.
    Ref<SceneObject> create(std::string name, const Ref<SceneObject>& parent = {});
    /// A copy of a template object with its children and components. Under `parent` the copy
    /// keeps the template's local transform; without one it keeps its world transform.
    Ref<SceneObject> instantiate(const SceneObject& original, const Ref<SceneObject>& parent = {});
    /// A copy placed at a world position and rotation, then made a child of `parent` (keeping them).
    Ref<SceneObject> instantiate(const SceneObject& original, Vec3 position, Quat rotation,
                                 const Ref<SceneObject>& parent = {});
    /// Destroys the object and its children now (handles read empty at once), or after `delay` seconds.
    void destroy(SceneObject& object, float delay = 0);
    void destroyComponent(Component& component);

    /// The first active object with the tag, in hierarchy order.
    Ref<SceneObject> findWithTag(std::string_view tag) const;
    std::vector<Ref<SceneObject>> findAllWithTag(std::string_view tag) const;
    /// The first active object with the name, in hierarchy order.
    Ref<SceneObject> find(std::string_view name) const;
    /// Every object in hierarchy order (roots in creation order, each followed by its subtree).
    std::vector<Ref<SceneObject>> objects(bool includeInactive = false) const;
    template <class T>
    Ref<T> findComponent(bool includeInactive = false) const {
        Ref<T> found;
        firstObject(includeInactive,
                    [&](const SceneObject& o) { return static_cast<bool>(found = o.getComponent<T>()); });
        return found;
    }
    template <class T>
    std::vector<Ref<T>> findComponents(bool includeInactive = false) const {
        std::vector<Ref<T>> out;
        for (auto& o : objects(includeInactive))
            for (auto& c : o->getComponents<T>()) out.push_back(c);
        return out;
    }
    std::size_t objectCount() const { return objects_.size(); }
    /// The objects without a parent, in creation order (destroyed ones until the frame ends).
    const SceneObject::Children& roots() const { return roots_; }
    /// Whether `a` comes before `b` in hierarchy order (an object comes before its children).
    bool precedes(const SceneObject& a, const SceneObject& b) const;

    /// Every created camera that is not destroyed, active or not (the engine picks the main one).
    const std::vector<Camera*>& cameras() const { return cameras_; }
    /// Every created canvas that is not destroyed, in creation order (the overlay sorts them).
    const std::vector<Canvas*>& canvases() const { return canvases_; }

    /// True while the scene's builder runs (creation hooks wait until it is done).
    bool loading() const { return loading_; }

private:
    friend class SceneObject;
    friend class Component;
    friend class Engine;
    friend class Camera;
    friend class Canvas;

    void cameraCreated(Camera& c) { cameras_.push_back(&c); }
    void cameraDestroyed(Camera& c) { std::erase(cameras_, &c); }
    void canvasCreated(Canvas& c) { canvases_.push_back(&c); }
    void canvasDestroyed(Canvas& c) { std::erase(canvases_, &c); }
    /// Runs creation hooks of everything built so far (once, after the builder).
    void finishLoading();
    // Frame stages, called by the engine in its documented order.
    void runStarts();
    void runFrameHooks();
    void runAfterFrameHooks();
    void runInputHooks();
    void removeDestroyed();

    SceneObject& newObject(std::string name);
    SceneObject& copyTree(const SceneObject& original, SceneObject* parent);
    void componentAdded(SceneObject& owner, Component& c);
    void activate(SceneObject& root);
    void createComponent(Component& c);
    void destroyNow(SceneObject& object);
    void collect(SceneObject& o, bool includeInactive, std::vector<Ref<SceneObject>>& out) const;
    /// The first object in hierarchy order for which `match` is true, without building a list
    /// (look-ups run every frame in places).
    template <class F>
    SceneObject* firstObject(bool includeInactive, F&& match) const {
        for (SceneObject* r : roots_)
            if (SceneObject* o = firstIn(*r, includeInactive, match)) return o;
        return nullptr;
    }
    template <class F>
    static SceneObject* firstIn(SceneObject& o, bool includeInactive, F& match) {
        if (!o.alive() || (!includeInactive && !o.activeSelf())) return nullptr;
        if (match(static_cast<const SceneObject&>(o))) return &o;
        for (SceneObject* c : o.children_)
            if (SceneObject* found = firstIn(*c, includeInactive, match)) return found;
        return nullptr;
    }
    template <class F>
    void walk(const std::vector<Component*>& list, F&& hook);

    Engine* engine_;
    std::string name_;
    int buildIndex_;
    bool loading_ = true;
    bool anyDestroyed_ = false;
    bool tearingDown_ = false;
    bool anyObjectDestroyed_ = false;
    std::vector<SceneObject*> lostComponents_;  // objects that had a component destroyed this frame

    std::vector<std::unique_ptr<SceneObject>> objects_;  // creation order
    SceneObject::Children roots_;
    std::vector<std::shared_ptr<Component>> graveyard_;  // destroyed components, freed at frame end

    std::vector<Camera*> cameras_;
    std::vector<Canvas*> canvases_;
    std::vector<Component*> pendingStart_;
    std::vector<Component*> frameList_;
    std::vector<Component*> afterList_;
    std::vector<Component*> inputList_;
    std::vector<Component*> scratch_;
    std::vector<Component*> walkCopy_;  // what a hook walk goes through
    // Walks of a subtree (activation, destruction), their capacity kept between events.
    std::vector<SceneObject*> objectWalk_;
    std::vector<Component*> componentWalk_;

    Scheduler scheduler_;
    std::unique_ptr<Physics> physics_;
};

}  // namespace eng
