#pragma once
#include <memory>

#include "Collider.h"
#include "Mesh.h"

namespace eng {

/// A collision volume shaped by a mesh (its bounds). Built from the object's mesh when created.
class MeshCollider final : public Collider {
public:
    std::shared_ptr<Mesh> mesh;

    void onCreate() override;
    /// Takes the mesh's current shape, in place (after its vertices changed).
    void fit();
    Aabb worldBounds() const override;
    std::shared_ptr<Component> clone() const override { return cloneOf(*this); }

private:
    void measure();

    Aabb localBounds_{};
};

}  // namespace eng
