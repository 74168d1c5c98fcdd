#pragma once
#include <memory>

#include "Component.h"
#include "Mesh.h"

namespace eng {

/// The mesh an object shows. Objects without one are drawn as boxes of their scale.
class MeshFilter : public Behaviour<MeshFilter> {
public:
    std::shared_ptr<Mesh> mesh;
};

}  // namespace eng
