#include "game/ui/CubeLook.h"

#include <array>
#include <cmath>

#include "engine/Engine.h"
#include "game/ui/UserSettings.h"

namespace game {

namespace {

// The cube colours, in the order levels list them; a colour's place is its glyph's pattern.
struct Entry {
    const char* name;
    eng::Color standard;
    // Colours that stay apart for red-, green- and blue-blind eyes (simulated, every pair at
    // least 28 CIE76 units apart, and at least 20 from the track, the walls and the water), each
    // near its colour in the palette of Okabe and Ito or moved as little as that allows.
    eng::Color safe;
};
constexpr std::array<Entry, 8> kColours{{
    {"yellow", {1.0f, 0.84f, 0.1f, 1}, {0.98f, 0.89f, 0.06f, 1}},
    {"red", {0.9f, 0.15f, 0.15f, 1}, {0.67f, 0.17f, 0.0f, 1}},
    {"blue", {0.15f, 0.4f, 0.95f, 1}, {0.05f, 0.15f, 0.95f, 1}},
    {"green", {0.2f, 0.8f, 0.3f, 1}, {0.0f, 0.61f, 0.40f, 1}},
    {"purple", {0.6f, 0.25f, 0.85f, 1}, {0.35f, 0.0f, 0.55f, 1}},
    {"orange", {1.0f, 0.5f, 0.1f, 1}, {0.90f, 0.60f, 0.24f, 1}},
    {"pink", {1.0f, 0.45f, 0.7f, 1}, {0.70f, 0.45f, 0.90f, 1}},
    {"cyan", {0.2f, 0.85f, 0.9f, 1}, {0.65f, 0.95f, 0.70f, 1}},
}};
constexpr float kMark = 0.55f;  // how dark a glyph's marks are
constexpr float kEdge = 0.8f;   // a thin darker edge, so stacked cubes read apart

// Rounds to the nearest step: 0.55 gives 140.25, plus 0.5, cut to 140. The ends are handled before
// the cast, since casting a float that does not fit the integer type is undefined.
std::uint8_t byte(float v) { return static_cast<std::uint8_t>(v <= 0 ? 0 : v >= 1 ? 255 : v * 255.0f + 0.5f); }

// Whether the glyph of `pattern` marks the point (x, y), both in -1 … 1, y up.
bool marked(int pattern, float x, float y) {
    const float r = std::sqrt(x * x + y * y);
    const bool inside = std::abs(x) < 0.72f && std::abs(y) < 0.72f;
    // Cuts -1 … 1 into n equal bands and marks the odd ones. With n = 5, v = 0 gives floor(2.5) =
    // 2, unmarked, and v = 0.3 gives floor(3.25) = 3, marked, so there is one bar on either side
    // of the centre.
    auto band = [](float v, int n) {
        return static_cast<int>(std::floor((v + 1) * static_cast<float>(n) / 2)) % 2 == 1;
    };
    switch (pattern) {
        case 0: return r < 0.32f;                                                  // dot
        case 1: return inside && band(y, 5);                                       // bars across
        case 2: return inside && band(x, 5);                                       // bars upright
        // Inside the square x + y reaches 1.44 either way; the factor brings it back to about -1 …
        // 1, the range band() divides.
        case 3: return inside && band((x + y) * 0.7f, 5);                          // stripes
        case 4: return (std::abs(x) < 0.17f || std::abs(y) < 0.17f) && r < 0.75f;  // cross
        case 5: return inside && band(x, 4) != band(y, 4);                         // checker
        case 6: return r > 0.38f && r < 0.62f;                                     // ring
        // The half-width grows from 0 at the tip, y = 0.7, to about 0.81 at the base, y = -0.6.
        case 7: return y > -0.6f && y < 0.7f && std::abs(x) < (0.7f - y) * 0.62f;  // triangle
        // Pattern -1, an unknown colour, ends here and leaves the face without marks.
        default: return false;
    }
}

}  // namespace

const std::vector<std::string>& CubeLook::colourNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const auto& c : kColours) n.push_back(c.name);
        return n;
    }();
    return names;
}

int CubeLook::patternOf(std::string_view colour) {
    for (std::size_t i = 0; i < kColours.size(); ++i)
        if (colour == kColours[i].name) return static_cast<int>(i);
    return -1;
}

std::optional<eng::Color> CubeLook::standardColour(std::string_view colour) {
    const int i = patternOf(colour);
    if (i < 0) return std::nullopt;
    return kColours[static_cast<std::size_t>(i)].standard;
}

std::optional<eng::Color> CubeLook::safeColour(std::string_view colour) {
    const int i = patternOf(colour);
    // Tested before the cast, which would turn -1 into a huge index.
    if (i < 0) return std::nullopt;
    return kColours[static_cast<std::size_t>(i)].safe;
}

void CubeLook::paint(eng::Texture& t, eng::Color base, eng::Color accent, int cells, int pattern) {
    const int n = kTextureSize;
    t.width = t.height = n;
    // Sets the size as well as the content, four bytes a pixel, so the writes below fit whatever
    // the texture held before.
    t.rgba.assign(static_cast<std::size_t>(n) * n * 4, 255);
    for (int py = 0; py < n; ++py)
        for (int px = 0; px < n; ++px) {
            eng::Color c = base;
            // Integer division numbers the cells: with 4 cells over 32 pixels, px = 9 is column 1
            // and py = 3 is row 0; the sum 1 is odd, so the pixel takes the accent.
            if (cells > 0 && ((px * cells / n) + (py * cells / n)) % 2 == 1) c = accent;
            // Samples pixel centres and flips y, as row 0 is the top: py = 0 gives y of about
            // 0.97.
            const float x = (static_cast<float>(px) + 0.5f) / n * 2 - 1,
                        y = 1 - (static_cast<float>(py) + 0.5f) / n * 2;
            float shade = marked(pattern, x, y) ? kMark : 1;
            if (px == 0 || py == 0 || px == n - 1 || py == n - 1) shade *= kEdge;
            std::uint8_t* p = &t.rgba[(static_cast<std::size_t>(py) * n + px) * 4];
            // The shade darkens red, green and blue only; alpha stays the colour's own.
            p[0] = byte(c.r * shade), p[1] = byte(c.g * shade), p[2] = byte(c.b * shade), p[3] = byte(c.a);
        }
}

std::shared_ptr<eng::Texture> CubeLook::glyph(std::string_view colour) {
    auto t = std::make_shared<eng::Texture>();
    t->name = "Glyph_" + std::string(colour);
    paint(*t, {1, 1, 1, 1}, {}, 0, patternOf(colour));
    return t;
}

void CubeLook::addCube(const std::string& colour, const std::shared_ptr<eng::Material>& material) {
    material->mainTexture = glyph(colour);
    // The identity is the material's colour at this moment, so `color` must be set before the cube
    // is added.
    cubes_.push_back({colour, material->color, material});
}

void CubeLook::setSkinMaterial(const std::shared_ptr<eng::Material>& material) { material->display = eng::Color{}; }

std::shared_ptr<eng::Texture> CubeLook::addSkin(std::string name, const std::string& colour, eng::Color identity,
                                                eng::Color accent, int cells) {
    auto t = std::make_shared<eng::Texture>();
    t->name = std::move(name);
    // The list shares the texture with the caller, so apply can repaint the same object in place.
    skins_.push_back({t, colour, identity, accent, cells});
    paint(*t, identity, accent, cells, patternOf(colour));
    return t;
}

std::shared_ptr<eng::Texture> CubeLook::skinPicture(std::string name, const std::string& colour, eng::Color identity,
                                                    eng::Color accent, int cells) {
    auto t = std::make_shared<eng::Texture>();
    t->name = std::move(name);
    paint(*t, identity, accent, cells, patternOf(colour));
    return t;
}

void CubeLook::apply(std::string_view palette) {
    // Any name but the colour-safe one counts as standard, so after this palette_ holds one of the
    // two constants.
    palette_ = palette == UserSettings::kColourSafe ? UserSettings::kColourSafe : UserSettings::kStandard;
    const bool safe = palette_ == UserSettings::kColourSafe;
    auto shown = [&](const std::string& colour, eng::Color identity) {
        // A colour missing from the table keeps its identity in both palettes.
        return safe ? safeColour(colour).value_or(identity) : identity;
    };
    for (auto& c : cubes_) c.material->display = shown(c.colour, c.identity);
    for (auto& s : skins_) paint(*s.texture, shown(s.colour, s.identity), s.accent, s.cells, patternOf(s.colour));
}

void CubeLook::onCreate() {
    // Without a settings system the palette stays as it was. Only cubes and skins added by now are
    // reached.
    if (const auto* settings = engine().findSystem<UserSettings>()) apply(settings->values().palette);
}

}  // namespace game
