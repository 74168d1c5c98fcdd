#include "content/art/ShopArt.h"

#include <array>
#include <cmath>
#include <numbers>

#include "content/scenes/RunKit.h"
#include "engine/Checked.h"
#include "engine/MeshRenderer.h"
#include "engine/Scene.h"
#include "game/ui/CubeLook.h"

namespace content::art {

namespace {
constexpr std::array<eng::Color, kCharacterCount> kCharacters = {{
    {0.95f, 0.95f, 0.95f, 1},
    {0.95f, 0.35f, 0.30f, 1},
    {0.30f, 0.75f, 0.40f, 1},
    {0.30f, 0.50f, 0.95f, 1},
    {0.95f, 0.80f, 0.25f, 1},
    {0.70f, 0.40f, 0.90f, 1},
    {0.20f, 0.85f, 0.85f, 1},
}};
// Accent colours of the cube skins; skin 0 is the plain tower colour.
constexpr std::array<eng::Color, kCubeSkinCount> kSkinAccents = {{
    {1, 1, 1, 1},
    {1, 1, 1, 1},
    {0.1f, 0.1f, 0.1f, 1},
    {0.9f, 0.15f, 0.15f, 1},
    {0.15f, 0.4f, 0.95f, 1},
    {0.2f, 0.8f, 0.3f, 1},
    {0.6f, 0.25f, 0.85f, 1},
    {1.0f, 0.5f, 0.1f, 1},
    {0.2f, 0.85f, 0.9f, 1},
}};
constexpr std::array<eng::Color, kRingCount> kRings = {{
    {1.0f, 0.80f, 0.2f, 1},
    {0.4f, 0.9f, 1.0f, 1},
    {1.0f, 0.4f, 0.7f, 1},
    {0.6f, 1.0f, 0.4f, 1},
}};

void box(eng::Scene& scene, const eng::Ref<eng::SceneObject>& parent, const char* name, eng::Vec3 at, eng::Vec3 size,
         eng::Color color) {
    auto o = scene.create(name, parent);
    o->setLocalPosition(at);
    o->setLocalScale(size);
    o->addComponent<eng::MeshRenderer>().material = eng::Material::make(name, color);
}
}  // namespace

eng::Color characterColor(int character) { return eng::at(kCharacters, character); }

eng::Ref<eng::SceneObject> characterModel(eng::Scene& scene, const eng::Ref<eng::SceneObject>& parent, std::string name,
                                          int character) {
    auto root = scene.create(std::move(name), parent);
    const eng::Color c = characterColor(character);
    const eng::Color skin{0.98f, 0.85f, 0.72f, 1};
    box(scene, root, "body", {0, 0.75f, 0}, {0.6f, 0.8f, 0.35f}, c);
    box(scene, root, "head", {0, 1.4f, 0}, {0.4f, 0.4f, 0.4f}, skin);
    box(scene, root, "legs", {0, 0.2f, 0}, {0.5f, 0.4f, 0.3f}, {c.r * 0.5f, c.g * 0.5f, c.b * 0.5f, 1});
    box(scene, root, "arms", {0, 0.85f, 0}, {1.0f, 0.15f, 0.15f}, c);
    return root;
}

eng::Color skinAccent(int skin) { return eng::at(kSkinAccents, skin); }

int skinCells(int skin) {
    eng::at(kSkinAccents, skin);  // the skin must exist
    return skin == 0 ? 0 : skin % 3 + 2;
}

std::shared_ptr<eng::Texture> cubeSkin(int index) {
    return game::CubeLook::skinPicture("cube-skin-" + std::to_string(index), kShowcaseColour,
                                       *RunKit::colour(kShowcaseColour), skinAccent(index), skinCells(index));
}

std::shared_ptr<eng::Mesh> ringMesh(int index) {
    eng::at(kRings, index);  // the ring must exist
    const int sides = index + 1 == kRingCount ? 24 : 3 + index;
    auto m = std::make_shared<eng::Mesh>();
    m->name = "ring-" + std::to_string(index);
    constexpr float kOuter = 0.5f, kInner = 0.36f, kHalfDepth = 0.05f;
    for (int i = 0; i < sides; ++i) {
        const double a = 2 * std::numbers::pi * i / sides;
        const auto c = static_cast<float>(std::cos(a)), s = static_cast<float>(std::sin(a));
        for (float z : {-kHalfDepth, kHalfDepth}) {
            m->vertices.push_back({c * kOuter, s * kOuter, z});
            m->vertices.push_back({c * kInner, s * kInner, z});
        }
    }
    auto v = [sides](int side, int k) { return static_cast<std::uint32_t>((side % sides) * 4 + k); };
    for (int i = 0; i < sides; ++i) {
        const int j = i + 1;
        // Front and back faces, then the outer and inner rims.
        m->indices.insert(m->indices.end(), {v(i, 0), v(j, 0), v(i, 1), v(i, 1), v(j, 0), v(j, 1)});
        m->indices.insert(m->indices.end(), {v(i, 2), v(i, 3), v(j, 2), v(i, 3), v(j, 3), v(j, 2)});
        m->indices.insert(m->indices.end(), {v(i, 0), v(i, 2), v(j, 0), v(j, 0), v(i, 2), v(j, 2)});
        m->indices.insert(m->indices.end(), {v(i, 1), v(j, 1), v(i, 3), v(i, 3), v(j, 1), v(j, 3)});
    }
    return m;
}

eng::Color ringColor(int index) { return eng::at(kRings, index); }

}  // namespace content::art
