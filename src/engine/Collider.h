#pragma once
#include "Aabb.h"
#include "Component.h"

namespace eng {

/// A collision volume. Solid colliders touch; trigger colliders only report overlaps.
/// A collider whose object (or a parent) carries a `Body` moves; all others are static.
class Collider : public Component {
public:
    Collider() : Component(ComponentRole::Collider) {}

    bool isTrigger = false;

    /// The world-space bounds of the volume.
    virtual Aabb worldBounds() const = 0;

    void onCreate() override;
    void onDestroy() override;

protected:
    /// World bounds of the box `center` ± `half` in the object's own space.
    static Aabb worldBox(const SceneObject& o, Vec3 center, Vec3 half);

private:
    friend class Physics;
    int slot_ = -1;
};

}  // namespace eng
