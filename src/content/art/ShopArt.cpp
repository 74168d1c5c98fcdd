#include "content/art/ShopArt.h"

#include <algorithm>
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

// A character's figure, front view: the model's boxes and the picture's rectangles both come
// from here. Shade 0 is the character's colour, 1 its darker legs, 2 the skin of the head.
struct FigurePart {
    const char* name;
    eng::Vec3 at, size;
    int shade;
};
constexpr std::array<FigurePart, 4> kFigure = {{
    {"body", {0, 0.75f, 0}, {0.6f, 0.8f, 0.35f}, 0},
    {"head", {0, 1.4f, 0}, {0.4f, 0.4f, 0.4f}, 2},
    {"legs", {0, 0.2f, 0}, {0.5f, 0.4f, 0.3f}, 1},
    {"arms", {0, 0.85f, 0}, {1.0f, 0.15f, 0.15f}, 0},
}};
constexpr float kFigureHeight = 1.6f;

eng::Color shadeOf(int character, int shade) {
    const eng::Color c = characterColor(character);
    switch (shade) {
        case 1: return {c.r * 0.5f, c.g * 0.5f, c.b * 0.5f, 1};
        case 2: return {0.98f, 0.85f, 0.72f, 1};
        default: return c;
    }
}

void box(eng::Scene& scene, const eng::Ref<eng::SceneObject>& parent, const char* name, eng::Vec3 at, eng::Vec3 size,
         eng::Color color) {
    auto o = scene.create(name, parent);
    o->setLocalPosition(at);
    o->setLocalScale(size);
    o->addComponent<eng::MeshRenderer>().material = eng::Material::make(name, color);
}

std::uint8_t byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

void put(eng::Texture& t, int x, int y, eng::Color c) {
    auto* px = &t.rgba[(static_cast<std::size_t>(y) * t.width + x) * 4];
    px[0] = byte(c.r);
    px[1] = byte(c.g);
    px[2] = byte(c.b);
    px[3] = byte(c.a);
}
}  // namespace

eng::Color characterColor(int character) { return eng::at(kCharacters, character); }

eng::Ref<eng::SceneObject> characterModel(eng::Scene& scene, const eng::Ref<eng::SceneObject>& parent, std::string name,
                                          int character) {
    auto root = scene.create(std::move(name), parent);
    for (const FigurePart& part : kFigure)
        box(scene, root, part.name, part.at, part.size, shadeOf(character, part.shade));
    return root;
}

std::shared_ptr<eng::Texture> characterPicture(int character, eng::Color card, int size) {
    characterColor(character);  // the character must exist
    auto t = eng::Texture::solid("character-" + std::to_string(character), {0, 0, 0, 0}, size);
    const float s = static_cast<float>(size);
    const float unit = s * 0.8f / kFigureHeight;  // the figure fills 80% of the card's height
    const float radius = s * 0.18f;
    auto cardHas = [&](float x, float y) {  // a rounded square
        const float dx = std::max(0.0f, std::abs(x - s / 2) - (s / 2 - radius));
        const float dy = std::max(0.0f, std::abs(y - s / 2) - (s / 2 - radius));
        return dx * dx + dy * dy <= radius * radius;
    };
    for (int row = 0; row < size; ++row)
        for (int col = 0; col < size; ++col) {
            const float x = static_cast<float>(col) + 0.5f, y = static_cast<float>(row) + 0.5f;
            if (!cardHas(x, y)) continue;
            eng::Color c = card;
            // Figure units: x from the middle, y up from the feet.
            const float fx = (x - s / 2) / unit, fy = (s * 0.9f - y) / unit;
            for (const FigurePart& part : kFigure) {
                const float hx = part.size.x / 2, hy = part.size.y / 2;
                const float dx = std::abs(fx - part.at.x), dy = std::abs(fy - part.at.y);
                if (dx > hx || dy > hy) continue;
                c = shadeOf(character, part.shade);
                // A darker rim, one pixel wide, keeps the parts apart (and a white body off a light card).
                if (hx - dx < 1 / unit || hy - dy < 1 / unit) c = {c.r * 0.55f, c.g * 0.55f, c.b * 0.55f, 1};
            }
            // Two eyes on the head.
            const float ex = std::abs(std::abs(fx) - 0.09f), ey = std::abs(fy - 1.43f);
            if (ex < 0.04f && ey < 0.05f) c = {0.1f, 0.1f, 0.15f, 1};
            put(*t, col, row, c);
        }
    return t;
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

int ringSides(int index) {
    eng::at(kRings, index);  // the ring must exist
    return index + 1 == kRingCount ? 24 : 3 + index;
}

std::shared_ptr<eng::Mesh> ringMesh(int index) {
    const int sides = ringSides(index);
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

std::shared_ptr<eng::Texture> ringIcon(int index, eng::Color color, int size) {
    const int sides = ringSides(index);
    auto t = eng::Texture::solid("ring-icon-" + std::to_string(index), {0, 0, 0, 0}, size);
    const double step = 2 * std::numbers::pi / sides;
    // Distance from the centre to a regular polygon's edge (circumradius 1) in direction a.
    auto edge = [&](double a) {
        const double local = std::fmod(std::fmod(a, step) + step, step) - step / 2;
        return std::cos(step / 2) / std::cos(local);
    };
    for (int row = 0; row < size; ++row)
        for (int col = 0; col < size; ++col) {
            // x, y in -1 ... 1, y up, as the mesh lies (its first corner points right).
            const double x = (col + 0.5) / size * 2 - 1, y = 1 - (row + 0.5) / size * 2;
            const double r = std::sqrt(x * x + y * y) / 0.92, e = edge(std::atan2(y, x));
            // A bolder stroke than the ring's own, so the shape reads at icon size.
            if (r <= e && r >= e * 0.62) put(*t, col, row, color);
        }
    return t;
}

}  // namespace content::art
