#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "Life.h"
#include "Quat.h"
#include "Ref.h"
#include "Vec3.h"

namespace eng {

class Component;
class Scene;
class Engine;
template <class T>
constexpr unsigned hookMaskOf();

enum class Space { Self, World };

/// An object of a scene: name, tag, active flag, transform, children and components.
/// Created and destroyed through its `Scene`; game code keeps `Ref<SceneObject>` handles.
class SceneObject {
public:
    // Objects, their lists and their handles' flags come from the block cache, so a template
    // copied in play (a score popup, a build effect) needs no heap once one has gone.
    template <class T>
    using List = std::vector<T, CachedAllocator<T>>;
    using Children = List<SceneObject*>;
    using Components = List<std::shared_ptr<Component>>;

    static void* operator new(std::size_t size) { return BlockCache::take(size); }
    static void operator delete(void* block, std::size_t size) noexcept { BlockCache::give(block, size); }

    SceneObject(Scene& scene, std::string name);
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    /// Shows or hides the object (and with it its children).
    void setActive(bool active);

    Ref<SceneObject> ref() const { return Ref<SceneObject>(const_cast<SceneObject*>(this), life_); }
    bool alive() const { return life_->alive; }
    const LifeToken& life() const { return life_; }
    Scene& scene() const { return *scene_; }
    Engine& engine() const;

    // Transform. World values are cached and recomputed when this object or a parent moves.
    Vec3 localPosition() const { return localPos_; }
    void setLocalPosition(Vec3 p);
    Quat localRotation() const { return localRot_; }
    void setLocalRotation(Quat q);
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s);
    Vec3 localEulerAngles() const { return localRot_.eulerAngles(); }
    void setLocalEulerAngles(Vec3 deg) { setLocalRotation(Quat::euler(deg)); }

    // World values are read far more often than they change: the cached case is inline.
    Vec3 position() const {
        if (dirty_) updateWorld();
        return worldPos_;
    }
    void setPosition(Vec3 p);
    Quat rotation() const {
        if (dirty_) updateWorld();
        return worldRot_;
    }
    void setRotation(Quat q);
    Vec3 lossyScale() const {
        if (dirty_) updateWorld();
        return worldScale_;
    }
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 deg) { setRotation(Quat::euler(deg)); }
    void setPositionAndRotation(Vec3 p, Quat q);

    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }

    /// Moves by `delta`, along this object's own axes (Space::Self) or the world's.
    void translate(Vec3 delta, Space space = Space::Self);
    /// Rotates by Euler angles in degrees, about own axes or world axes.
    void rotate(Vec3 eulerDegrees, Space space = Space::Self);
    void rotate(Vec3 axis, float degrees, Space space = Space::Self);
    /// Rotates about the world axis `axis` through `point`: position and orientation both turn.
    void rotateAround(Vec3 point, Vec3 axis, float degrees);
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;

    // Hierarchy.
    Ref<SceneObject> parent() const { return parent_ ? parent_->ref() : Ref<SceneObject>(); }
    SceneObject* parentPtr() const { return parent_; }
    /// Re-parents; with `keepWorld` the world position, rotation and scale stay as they are.
    /// An empty parent makes this a root object. The object becomes the last child.
    void setParent(const Ref<SceneObject>& parent, bool keepWorld = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    /// Child `index`; throws `IndexOutOfRange` outside 0..childCount()-1.
    Ref<SceneObject> child(int index) const;
    const Children& children() const { return children_; }
    int siblingIndex() const;
    void setAsLastSibling();
    /// The first direct child with this name, or empty.
    Ref<SceneObject> findChild(std::string_view name) const;
    bool isDescendantOf(const SceneObject& other) const;

    // Components.
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto c = std::make_shared<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c), hookMaskOf<T>());
        return ref;
    }
    template <class T>
    Ref<T> getComponent() const;
    template <class T>
    Ref<T> getComponentInChildren() const {
        if (auto r = getComponent<T>()) return r;
        for (auto* ch : children_)
            if (auto r = ch->getComponentInChildren<T>()) return r;
        return {};
    }
    template <class T>
    std::vector<Ref<T>> getComponents() const;
    const Components& components() const { return components_; }

private:
    friend class Scene;
    void attach(std::shared_ptr<Component> c, unsigned hooks);
    void markDirty();
    void updateWorld() const;
    void onActiveChanged(bool wasActive);

    Scene* scene_;
    LifeToken life_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool active_ = true;
    bool destroyPending_ = false;

    Vec3 localPos_;
    Quat localRot_;
    Vec3 localScale_ = Vec3::one();
    mutable bool dirty_ = true;
    mutable Vec3 worldPos_;
    mutable Quat worldRot_;
    mutable Vec3 worldScale_ = Vec3::one();
    int colliderCount_ = 0;

    SceneObject* parent_ = nullptr;
    Children children_;
    Components components_;
};

}  // namespace eng

// Component templates above need the complete class.
#include "Component.h"

namespace eng {

namespace detail {

/// `c` as a T, or null. A class nothing derives from is told by its type alone, which is much
/// cheaper than a cast that searches the class tree (whole-scene look-ups test every component).
template <class T>
T* componentAs(Component* c) {
    if constexpr (std::is_final_v<T>)
        return c && typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
    else
        return dynamic_cast<T*>(c);
}

}  // namespace detail

template <class T>
Ref<T> SceneObject::getComponent() const {
    for (const auto& c : components_)
        if (auto* p = detail::componentAs<T>(c.get()); p && c->alive()) return Ref<T>(p, c->life());
    return {};
}

template <class T>
std::vector<Ref<T>> SceneObject::getComponents() const {
    std::vector<Ref<T>> out;
    for (const auto& c : components_)
        if (auto* p = detail::componentAs<T>(c.get()); p && c->alive()) out.emplace_back(p, c->life());
    return out;
}

}  // namespace eng
