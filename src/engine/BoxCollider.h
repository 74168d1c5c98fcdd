#pragma once
#include "Collider.h"

namespace eng {

/// A box volume, `size` wide around `center` in the object's own space.
class BoxCollider final : public Collider {
public:
    Vec3 center;
    Vec3 size = Vec3::one();

    Aabb worldBounds() const override;
    std::shared_ptr<Component> clone() const override { return cloneOf(*this); }
};

}  // namespace eng
