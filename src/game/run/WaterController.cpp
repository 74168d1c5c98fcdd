#include "game/run/WaterController.h"

#include "engine/MeshCollider.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"

namespace game {

namespace {
// How near (across the ground, to the pool's bounds) something that moves must be for the pool
// to fit its collider to the waves: further than anything moves in a frame (the fastest runner
// covers half a unit). Cubes resting beside a pool are movers too, so it is kept short.
constexpr float kNear = 2;
}  // namespace

void WaterController::onStart() {
    mesh = meshF->mesh;
    vertices = mesh->vertices;
    if (!waves) waves = std::make_shared<Waves>();
}

void WaterController::onFrame() {
    const float* h = waves->heights(static_cast<float>(time().time), shakeSpeed, mesh->vertices.size());
    // The height is the noise itself: it depends on the vertex index and the time only.
    for (std::size_t i = 0; i < mesh->vertices.size(); ++i) mesh->vertices[i].y = h[i];
    eng::MeshCollider& collider = *object().getComponent<eng::MeshCollider>();
    // Only something that moves can touch the water; far from all of them the collider keeps
    // the waves of the last frame it was fitted (the first one at least).
    if (!fitted_ || scene().physics().anyMoverNear(collider.worldBounds(), kNear)) collider.fit(), fitted_ = true;
}

}  // namespace game
