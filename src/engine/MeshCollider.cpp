#include "MeshCollider.h"

#include "MeshFilter.h"
#include "SceneObject.h"

namespace eng {

void MeshCollider::onCreate() {
    if (!mesh)
        if (auto f = object().getComponent<MeshFilter>()) mesh = f->mesh;
    // The shape is taken now: a collider rebuilt after the mesh changes sees the new shape.
    if (mesh && !mesh->vertices.empty()) {
        localBounds_ = {mesh->vertices[0], mesh->vertices[0]};
        for (const Vec3& v : mesh->vertices) localBounds_.expand(v);
    }
    Collider::onCreate();
}

Aabb MeshCollider::worldBounds() const {
    const SceneObject& o = object();
    Aabb box{o.transformPoint(localBounds_.min), o.transformPoint(localBounds_.min)};
    for (int i = 0; i < 8; ++i)
        box.expand(o.transformPoint({(i & 1) ? localBounds_.max.x : localBounds_.min.x,
                                     (i & 2) ? localBounds_.max.y : localBounds_.min.y,
                                     (i & 4) ? localBounds_.max.z : localBounds_.min.z}));
    return box;
}

}  // namespace eng
