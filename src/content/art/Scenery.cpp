#include "content/art/Scenery.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "content/art/ScreenArt.h"
#include "content/levels/LevelData.h"
#include "engine/Material.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/Random.h"
#include "engine/Scene.h"

namespace content {

namespace {

constexpr float kPierSpacing = 12.0f;
constexpr float kIslandSpacing = 16.0f;
constexpr float kClearance = 9.0f;  // no island comes nearer than this to any track floor

float noise(unsigned n) { return eng::Random::hash01(n); }

bool near(const Scenery::Area& a, float x, float z, float margin) {
    return x > a.minX - margin && x < a.maxX + margin && z > a.minZ - margin && z < a.maxZ + margin;
}

}  // namespace

Scenery::Scenery(eng::Scene& scene) : scene_(scene) {
    pier_ = eng::Material::make("Pier", {0.60f, 0.62f, 0.70f, 1});
    sand_ = eng::Material::make("Sand", {0.94f, 0.85f, 0.63f, 1});
    grass_ = eng::Material::make("Grass", {0.47f, 0.74f, 0.34f, 1});
    leaves_ = eng::Material::make("Leaves", {0.16f, 0.50f, 0.33f, 1});
    trunk_ = eng::Material::make("Trunk", {0.52f, 0.36f, 0.24f, 1});
    rock_ = eng::Material::make("Rock", {0.58f, 0.58f, 0.62f, 1});
    frustum_ = art::coneMesh(12, 0.8f);
    cone_ = art::coneMesh(8, 0);
    boulder_ = art::coneMesh(5, 0.45f);
}

void Scenery::around(const Area& floor, const std::vector<Area>& track) {
    const bool alongZ = floor.maxZ - floor.minZ >= floor.maxX - floor.minX;
    const float from = alongZ ? floor.minZ : floor.minX, to = alongZ ? floor.maxZ : floor.maxX;
    const float mid = alongZ ? (floor.minX + floor.maxX) * 0.5f : (floor.minZ + floor.maxZ) * 0.5f;
    const float half = alongZ ? (floor.maxX - floor.minX) * 0.5f : (floor.maxZ - floor.minZ) * 0.5f;
    auto place = [&](float along, float across) {
        return alongZ ? std::pair{mid + across, along} : std::pair{along, mid + across};
    };
    for (float d = from + kPierSpacing * 0.5f; d < to; d += kPierSpacing) {
        for (float s : {-0.6f, 0.6f}) {
            auto [x, z] = place(d, s * half);
            pier(x, z, -1, 0.9f);
        }
    }
    for (float d = from; d < to + kIslandSpacing; d += kIslandSpacing)
        for (float s : {-1.0f, 1.0f}) {
            const unsigned seed = ++count_ * 7919u;
            const float across = s * (half + 14.0f + 26.0f * noise(seed));
            // Plain copies: clang cannot capture structured bindings in a lambda yet.
            const auto [px, pz] = place(d + kIslandSpacing * (noise(seed + 1) - 0.5f), across);
            const float x = px, z = pz;
            const float radius = 3.0f + 4.0f * noise(seed + 2);
            if (std::any_of(track.begin(), track.end(),
                            [&](const Area& a) { return near(a, x, z, kClearance + radius); }))
                continue;
            island(x, z, radius, seed);
        }
}

void Scenery::pier(float x, float z, float bottom, float width) {
    const float sea = TrackLayout::kSeaLevel - 0.5f;  // standing in the water, not on it
    auto o = scene_.create("Pier");
    o->setPosition({x, (bottom + sea) * 0.5f, z});
    o->setLocalScale({width, bottom - sea, width});
    o->addComponent<eng::MeshRenderer>().material = pier_;
}

void Scenery::island(float x, float z, float radius, unsigned seed) {
    const float sea = TrackLayout::kSeaLevel;
    auto part = [&](const std::shared_ptr<eng::Mesh>& mesh, const std::shared_ptr<eng::Material>& material,
                    eng::Vec3 at, eng::Vec3 size, float yaw) {
        auto o = scene_.create("Scenery");
        o->setPosition(at);
        o->setEulerAngles({0, yaw, 0});
        o->setLocalScale(size);
        if (mesh) o->addComponent<eng::MeshFilter>().mesh = mesh;
        o->addComponent<eng::MeshRenderer>().material = material;
    };
    const float yaw = 360 * noise(seed + 3);
    if (noise(seed + 4) < 0.3f) {  // a few bare rocks
        for (int i = 0; i < 3; ++i) {
            const float h = radius * (0.4f + 0.5f * noise(seed + 10 + i));
            part(boulder_, rock_,
                 {x + radius * (noise(seed + 20 + i) - 0.5f), sea + h * 0.4f,
                  z + radius * (noise(seed + 30 + i) - 0.5f)},
                 {radius * 0.7f, h, radius * 0.6f}, yaw + 70.0f * i);
        }
        return;
    }
    part(frustum_, sand_, {x, sea + 0.3f, z}, {radius * 2, 1.6f, radius * 2}, yaw);
    part(frustum_, grass_, {x, sea + 1.25f, z}, {radius * 1.55f, 0.3f, radius * 1.55f}, yaw);
    const int trees = 1 + static_cast<int>(noise(seed + 5) * 3);
    for (int i = 0; i < trees; ++i) {
        const float a = 6.28f * noise(seed + 40 + i), r = radius * 0.45f * noise(seed + 50 + i);
        const float tx = x + r * std::cos(a), tz = z + r * std::sin(a);
        const float h = 2.5f + 2.0f * noise(seed + 60 + i);
        part(nullptr, trunk_, {tx, sea + 1.4f + h * 0.2f, tz}, {0.35f, h * 0.4f, 0.35f}, 0);
        part(cone_, leaves_, {tx, sea + 1.4f + h * 0.4f + h * 0.35f, tz}, {h * 0.55f, h * 0.7f, h * 0.55f}, yaw);
    }
}

}  // namespace content
