#pragma once
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Mesh.h"
#include "engine/MeshFilter.h"

namespace game {

/// Waves a water mesh with noise every frame and rebuilds the object's mesh collider, so the
/// surface the cubes and the rider touch follows the waves.
class WaterController : public eng::Behaviour<WaterController> {
public:
    float shakeSpeed = 0;
    eng::Ref<eng::MeshFilter> meshF;
    std::shared_ptr<eng::Mesh> mesh;
    std::vector<eng::Vec3> vertices;

    void onStart() override;
    void onFrame() override;
};

}  // namespace game
