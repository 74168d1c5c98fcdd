#include "content/ShopArt.h"

#include <array>
#include <cmath>
#include <numbers>

#include "engine/Checked.h"
#include "engine/MeshRenderer.h"
#include "engine/Scene.h"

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
constexpr std::array<eng::Color, kCubeSkinCount> kSkinBase = {{
    {0.95f, 0.30f, 0.55f, 1},
    {0.25f, 0.65f, 0.95f, 1},
    {0.35f, 0.85f, 0.35f, 1},
    {0.98f, 0.70f, 0.20f, 1},
    {0.60f, 0.35f, 0.90f, 1},
    {0.95f, 0.95f, 0.95f, 1},
    {0.90f, 0.25f, 0.20f, 1},
    {0.20f, 0.80f, 0.75f, 1},
    {0.30f, 0.30f, 0.35f, 1},
}};
constexpr std::array<eng::Color, kRingCount> kRings = {{
    {1.0f, 0.80f, 0.2f, 1},
    {0.4f, 0.9f, 1.0f, 1},
    {1.0f, 0.4f, 0.7f, 1},
    {0.6f, 1.0f, 0.4f, 1},
}};

// Position and size are local to the parent, so moving or scaling a figure's root carries all its
// parts along.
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

std::shared_ptr<eng::Texture> cubeSkin(int index) {
    const eng::Color base = eng::at(kSkinBase, index);
    const eng::Color dark{base.r * 0.55f, base.g * 0.55f, base.b * 0.55f, 1};
    auto t = eng::Texture::solid("cube-skin-" + std::to_string(index), base, 16);
    // Rounds to the nearest byte without clamping, so inputs must stay within 0 to 1. The darkened
    // table colours do: 0.95 × 0.55 = 0.5225 becomes 133.
    auto byte = [](float v) { return static_cast<std::uint8_t>(v * 255.0f + 0.5f); };
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Each skin has its own pattern: stripes, checks, borders, dots ...
            bool mark = false;
            // Five patterns serve nine skins, so skins 5 to 8 reuse patterns 0 to 3 and differ
            // from the earlier ones by base colour. Skins 0 and 5, for example, both have the dark
            // border.
            switch (index % 5) {
                case 0: mark = x < 2 || y < 2 || x > 13 || y > 13; break;
                case 1: mark = ((x / 4) + (y / 4)) % 2 == 0; break;
                case 2: mark = (x + y) % 6 < 2; break;
                // One dot in each 8 × 8 tile, centred on texel (4, 4): an offset of (2, 0) gives 4
                // and is inside, (2, 1) gives 5 and is outside.
                case 3: mark = (x % 8 - 4) * (x % 8 - 4) + (y % 8 - 4) * (y % 8 - 4) < 5; break;
                default: mark = y % 4 < 2; break;
            }
            if (!mark) continue;
            // Four bytes per texel, row by row; the fourth, alpha, keeps the value from the solid
            // fill.
            auto* px = &t->rgba[static_cast<std::size_t>(y * 16 + x) * 4];
            px[0] = byte(dark.r);
            px[1] = byte(dark.g);
            px[2] = byte(dark.b);
        }
    return t;
}

std::shared_ptr<eng::Mesh> ringMesh(int index) {
    eng::at(kRings, index);  // the ring must exist
    // Indices 0, 1 and 2 give 3, 4 and 5 sides; the last ring, index 3, gets 24 and looks round.
    const int sides = index + 1 == kRingCount ? 24 : 3 + index;
    auto m = std::make_shared<eng::Mesh>();
    m->name = "ring-" + std::to_string(index);
    constexpr float kOuter = 0.5f, kInner = 0.36f, kHalfDepth = 0.05f;
    for (int i = 0; i < sides; ++i) {
        const double a = 2 * std::numbers::pi * i / sides;
        const auto c = static_cast<float>(std::cos(a)), s = static_cast<float>(std::sin(a));
        // Each corner adds four vertices in a fixed order: outer and inner at -z, then outer and
        // inner at +z. The index code below relies on these offsets 0 to 3.
        for (float z : {-kHalfDepth, kHalfDepth}) {
            m->vertices.push_back({c * kOuter, s * kOuter, z});
            m->vertices.push_back({c * kInner, s * kInner, z});
        }
    }
    // The modulo joins the last side to the first: with 4 sides, v(4, 0) is vertex 0 again.
    auto v = [sides](int side, int k) { return static_cast<std::uint32_t>((side % sides) * 4 + k); };
    for (int i = 0; i < sides; ++i) {
        const int j = i + 1;
        // Front and back faces, then the outer and inner rims.
        m->indices.insert(m->indices.end(), {v(i, 0), v(j, 0), v(i, 1), v(i, 1), v(j, 0), v(j, 1)});
        // Each strip is wound the same way as the others when seen from its own outer side, so
        // keep the vertex order when changing one.
        m->indices.insert(m->indices.end(), {v(i, 2), v(i, 3), v(j, 2), v(i, 3), v(j, 3), v(j, 2)});
        m->indices.insert(m->indices.end(), {v(i, 0), v(i, 2), v(j, 0), v(j, 0), v(i, 2), v(j, 2)});
        m->indices.insert(m->indices.end(), {v(i, 1), v(j, 1), v(i, 3), v(i, 3), v(j, 1), v(j, 3)});
    }
    return m;
}

eng::Color ringColor(int index) { return eng::at(kRings, index); }

}  // namespace content::art
