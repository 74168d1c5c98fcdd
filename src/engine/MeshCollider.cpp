#include "MeshCollider.h"

#include "MeshFilter.h"
#include "Physics.h"
#include "Scene.h"
#include "SceneObject.h"

namespace eng {

void MeshCollider::onCreate() {
    if (!mesh)
        if (auto f = object().getComponent<MeshFilter>()) mesh = f->mesh;
    // The shape is taken now; `fit` takes it again after the mesh changes.
    measure();
    Collider::onCreate();
}

void MeshCollider::fit() {
    measure();
    scene().physics().changed(*this);
}

void MeshCollider::measure() {
    if (mesh && !mesh->vertices.empty()) {
        localBounds_ = {mesh->vertices[0], mesh->vertices[0]};
        for (const Vec3& v : mesh->vertices) localBounds_.expand(v);
    }
}

Aabb MeshCollider::worldBounds() const { return worldBox(object(), localBounds_.center(), localBounds_.size() * 0.5f); }

}  // namespace eng
