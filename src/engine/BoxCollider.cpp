#include "BoxCollider.h"

#include "SceneObject.h"

namespace eng {

Aabb BoxCollider::worldBounds() const {
    const SceneObject& o = object();
    Vec3 h = size * 0.5f;
    Aabb box{o.transformPoint(center), o.transformPoint(center)};
    for (int i = 0; i < 8; ++i) {
        Vec3 corner{center.x + ((i & 1) ? h.x : -h.x), center.y + ((i & 2) ? h.y : -h.y),
                    center.z + ((i & 4) ? h.z : -h.z)};
        box.expand(o.transformPoint(corner));
    }
    return box;
}

}  // namespace eng
