#include "game/run/WaterController.h"

#include "engine/Checked.h"
#include "engine/MeshCollider.h"
#include "engine/Perlin.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace game {

void WaterController::onStart() {
    mesh = meshF->mesh;
    vertices = {};
    for (const eng::Vec3& v : mesh->vertices) vertices.push_back(v);
}

void WaterController::onFrame() {
    scene().destroyComponent(*object().getComponent<eng::MeshCollider>());
    const auto t = static_cast<float>(time().time);
    for (std::size_t i = 0; i < mesh->vertices.size(); ++i) {
        const auto fi = static_cast<float>(i);
        const float k = 3 * (fi + 1);
        eng::Vec3& v = eng::at(vertices, static_cast<long long>(i));
        // The height is the noise itself: it depends on the vertex index and the time only.
        v = {v.x, eng::perlin(k * 0.01f * t, fi * 0.1f * shakeSpeed * t), v.z};
    }
    mesh->vertices = vertices;
    // A new collider takes the mesh's current shape.
    object().addComponent<eng::MeshCollider>();
}

}  // namespace game
