#pragma once
#include <algorithm>

#include "Vec3.h"

namespace eng {

/// An axis-aligned box in world space.
struct Aabb {
    Vec3 min, max;

    /// Overlap with a margin: a negative `margin` demands real penetration.
    bool overlaps(const Aabb& o, float marginXZ = -1e-4f, float marginY = -1e-4f) const {
        return min.x < o.max.x + marginXZ && o.min.x < max.x + marginXZ && min.z < o.max.z + marginXZ &&
               o.min.z < max.z + marginXZ && min.y < o.max.y + marginY && o.min.y < max.y + marginY;
    }
    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
    void expand(Vec3 p) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
    }
};

}  // namespace eng
