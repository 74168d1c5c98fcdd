#pragma once
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Mesh.h"
#include "engine/MeshFilter.h"
#include "game/run/Waves.h"

namespace game {

/// Waves a water mesh with noise every frame and fits the object's mesh collider to it, so the
/// surface the cubes and the rider touch follows the waves. A pool far from everything that
/// moves keeps its collider as it is: nothing there can touch it.
class WaterController : public eng::Behaviour<WaterController> {
public:
    float shakeSpeed = 0;
    eng::Ref<eng::MeshFilter> meshF;
    std::shared_ptr<eng::Mesh> mesh;
    std::vector<eng::Vec3> vertices;
    /// Shared by the pools of a scene; a pool without one makes its own.
    std::shared_ptr<Waves> waves;

    void onStart() override;
    void onFrame() override;

private:
    bool fitted_ = false;
};

}  // namespace game
