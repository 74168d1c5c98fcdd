#include "Collider.h"

#include <cmath>
#include <limits>

#include "Physics.h"
#include "Scene.h"

namespace eng {

void Collider::onCreate() { scene().physics().add(*this); }
void Collider::onDestroy() { scene().physics().remove(*this); }

Aabb Collider::worldBox(const SceneObject& o, Vec3 center, Vec3 half) {
    // Each world axis reaches as far as the rotated, scaled half sizes add up along it:
    // one rotation matrix instead of transforming eight corners.
    Quat q = o.rotation();
    Vec3 s = o.lossyScale();
    Vec3 h{std::abs(half.x * s.x), std::abs(half.y * s.y), std::abs(half.z * s.z)};
    constexpr float kInf = std::numeric_limits<float>::infinity();
    if (q.x == 0 && q.y == 0 && q.z == 0 && q.w == q.w && h.x < kInf && h.y < kInf && h.z < kInf) {
        // Unturned: the sums below would add only zeros to each half size.
        Vec3 c = o.transformPoint(center);
        return {c - h, c + h};
    }
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Vec3 e{std::abs(1 - 2 * (yy + zz)) * h.x + std::abs(2 * (xy - wz)) * h.y + std::abs(2 * (xz + wy)) * h.z,
           std::abs(2 * (xy + wz)) * h.x + std::abs(1 - 2 * (xx + zz)) * h.y + std::abs(2 * (yz - wx)) * h.z,
           std::abs(2 * (xz - wy)) * h.x + std::abs(2 * (yz + wx)) * h.y + std::abs(1 - 2 * (xx + yy)) * h.z};
    Vec3 c = o.transformPoint(center);
    return {c - e, c + e};
}

}  // namespace eng
