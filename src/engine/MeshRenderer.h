#pragma once
#include <memory>

#include "Component.h"
#include "Material.h"

namespace eng {

/// Draws its object's mesh (or a box of the object's scale) with a material.
class MeshRenderer : public Behaviour<MeshRenderer> {
public:
    std::shared_ptr<Material> material;
    /// Drawn as a short-lived effect (particles or a flash) rather than a solid.
    bool effect = false;

    Material& mat() const {
        if (!material) throw NullReference("renderer without a material");
        return *material;
    }
};

}  // namespace eng
