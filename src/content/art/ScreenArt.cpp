#include "content/art/ScreenArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>

namespace content::art {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

}  // namespace

std::shared_ptr<eng::Sprite> paint(std::string name, int size, const std::function<eng::Color(float, float)>& shade) {
    auto t = std::make_shared<eng::Sprite>();
    t->name = std::move(name);
    t->width = t->height = size;
    t->rgba.resize(static_cast<std::size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    eng::Color c = shade((static_cast<float>(x) + (sx + 0.5f) / 4) / static_cast<float>(size),
                                         (static_cast<float>(y) + (sy + 0.5f) / 4) / static_cast<float>(size));
                    r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
                }
            auto* px = &t->rgba[static_cast<std::size_t>((y * size + x) * 4)];
            auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
            // Colour unweighted by coverage, so the sprite blends cleanly at its edge.
            px[0] = byte(a > 0 ? r / a : 0), px[1] = byte(a > 0 ? g / a : 0), px[2] = byte(a > 0 ? b / a : 0);
            px[3] = byte(a / 16);
        }
    return t;
}

namespace {

// Inside the five-pointed star of outer radius 0.48 around the centre.
bool inStar(float x, float y, float shrink) {
    float dx = x - 0.5f, dy = y - 0.53f;
    float ang = std::atan2(dx, -dy);  // 0 at the top point
    float sector = 2 * kPi / 5;
    float a = std::fmod(std::fabs(ang) + sector / 2, sector) - sector / 2;  // angle from the nearest point
    float outer = 0.48f - shrink, inner = 0.2f - shrink * 0.6f;
    // The edge from a point (angle 0, outer) to a valley (angle sector / 2, inner), in polar form.
    float t = std::fabs(a) / (sector / 2);
    float edge = 1 / ((1 - t) / outer + t / inner);
    return std::sqrt(dx * dx + dy * dy) <= edge;
}

}  // namespace

std::shared_ptr<eng::Sprite> coinSprite(int size) {
    return paint("Coin", size, [](float x, float y) -> eng::Color {
        float dx = x - 0.5f, dy = y - 0.5f;
        float d = std::sqrt(dx * dx + dy * dy);
        if (d > 0.48f) return {0, 0, 0, 0};
        if (d > 0.42f) return {0.80f, 0.52f, 0.05f, 1};               // rim
        if (d > 0.33f && d < 0.36f) return {0.90f, 0.62f, 0.08f, 1};  // inner ring
        float light = 0.5f - 0.8f * (dx + dy);                        // lit from the top left
        return {1.0f, 0.78f + 0.12f * light, 0.18f + 0.2f * light, 1};
    });
}

std::shared_ptr<eng::Sprite> starSprite(bool filled, int size) {
    return paint(filled ? "StarFilled" : "StarEmpty", size, [filled](float x, float y) -> eng::Color {
        if (!inStar(x, y, 0)) return {0, 0, 0, 0};
        bool rim = !inStar(x, y, 0.05f);
        if (filled) return rim ? eng::Color{0.85f, 0.55f, 0.05f, 1} : eng::Color{1.0f, 0.82f, 0.15f, 1};
        return rim ? eng::Color{0.55f, 0.57f, 0.62f, 1} : eng::Color{0.30f, 0.32f, 0.38f, 0.9f};
    });
}

std::shared_ptr<eng::Sprite> menuIcon(MenuIcon kind, int size) {
    static constexpr const char* kNames[] = {"IconLevels", "IconOptions", "IconQuit",  "IconRate",  "IconMore",
                                             "IconShop",   "IconSkins",   "IconRider", "IconDaily", "IconHome"};
    return paint(kNames[static_cast<int>(kind)], size, [kind](float x, float y) -> eng::Color {
        const float dx = x - 0.5f, dy = y - 0.5f, r = std::sqrt(dx * dx + dy * dy);
        auto box = [&](float x0, float y0, float x1, float y1) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; };
        bool in = false;
        switch (kind) {
            case MenuIcon::Levels:  // a grid of four squares
                in = (box(0.14f, 0.14f, 0.44f, 0.44f) || box(0.56f, 0.14f, 0.86f, 0.44f) ||
                      box(0.14f, 0.56f, 0.44f, 0.86f) || box(0.56f, 0.56f, 0.86f, 0.86f));
                break;
            case MenuIcon::Options:  // three sliders, each with its knob at another place
                for (int k = 0; k < 3; ++k) {
                    static constexpr float kKnobs[] = {0.32f, 0.68f, 0.45f};
                    const float row = 0.22f + 0.28f * static_cast<float>(k), kx = x - kKnobs[k], ky = y - row;
                    in = in || box(0.12f, row - 0.04f, 0.88f, row + 0.04f) || kx * kx + ky * ky < 0.01f;
                }
                break;
            case MenuIcon::Quit:  // the power sign: a ring open at the top and a bar through the gap
                in =
                    (r > 0.27f && r < 0.37f && !(dy < 0 && std::fabs(dx) < 0.13f)) || box(0.455f, 0.08f, 0.545f, 0.46f);
                break;
            case MenuIcon::Rate: in = inStar(x, y, 0.04f); break;
            case MenuIcon::More:  // a plus
                in = box(0.43f, 0.14f, 0.57f, 0.86f) || box(0.14f, 0.43f, 0.86f, 0.57f);
                break;
            case MenuIcon::Shop: {  // a bag with its handle
                const float hx = x - 0.5f, hy = y - 0.38f, h = std::sqrt(hx * hx + hy * hy);
                in = box(0.2f, 0.38f, 0.8f, 0.88f) || (h > 0.12f && h < 0.19f && y < 0.38f);
                break;
            }
            case MenuIcon::Skins: {  // a cube seen from above a corner, its faces in three shades
                const float cx = x - 0.5f, cy = y - 0.52f, slope = 0.5714f * std::fabs(cx);
                if (std::fabs(cx) > 0.36f || std::fabs(cy) + slope > 0.41f) break;
                const bool top = cy < -slope;
                // Thin gaps along the three edges that meet in the middle.
                if (std::fabs(cy + slope) < 0.03f || (!top && std::fabs(cx) < 0.025f)) break;
                return {1, 1, 1, top ? 1.0f : cx < 0 ? 0.8f : 0.6f};
            }
            case MenuIcon::Rider: {  // a head over round shoulders
                const float hx = x - 0.5f, hy = y - 0.3f, sx = (x - 0.5f) / 0.34f, sy = (y - 0.9f) / 0.42f;
                in = hx * hx + hy * hy < 0.033f || (sx * sx + sy * sy < 1 && y < 0.86f);
                break;
            }
            case MenuIcon::Daily: {  // a calendar leaf: two rings on a header bar, the day's box marked
                const bool frame = box(0.14f, 0.2f, 0.86f, 0.86f) && !box(0.21f, 0.38f, 0.79f, 0.79f);
                in = frame || box(0.28f, 0.1f, 0.36f, 0.28f) || box(0.64f, 0.1f, 0.72f, 0.28f) ||
                     box(0.54f, 0.56f, 0.7f, 0.71f);
                break;
            }
            case MenuIcon::Home:  // a house: a roof over a wall with a door
                in = (y >= 0.12f && y <= 0.48f && std::fabs(dx) < (y - 0.12f) * 1.05f) ||
                     (box(0.24f, 0.46f, 0.76f, 0.86f) && !box(0.43f, 0.62f, 0.57f, 0.86f));
                break;
        }
        return in ? eng::Color{1, 1, 1, 1} : eng::Color{0, 0, 0, 0};
    });
}

std::shared_ptr<eng::Mesh> coinMesh() {
    auto m = std::make_shared<eng::Mesh>();
    m->name = "Coin";
    constexpr int kSides = 20;
    // Centre of each face, then the rim of each face.
    m->vertices.push_back({0, 0, -0.5f});
    m->vertices.push_back({0, 0, 0.5f});
    for (int i = 0; i < kSides; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / kSides;
        for (float z : {-0.5f, 0.5f}) m->vertices.push_back({0.5f * std::cos(a), 0.5f * std::sin(a), z});
    }
    auto rim = [](int i, int face) { return static_cast<std::uint32_t>(2 + 2 * (i % kSides) + face); };
    for (int i = 0; i < kSides; ++i) {
        m->indices.insert(m->indices.end(), {0, rim(i + 1, 0), rim(i, 0)});
        m->indices.insert(m->indices.end(), {1, rim(i, 1), rim(i + 1, 1)});
        m->indices.insert(m->indices.end(), {rim(i, 0), rim(i + 1, 0), rim(i + 1, 1)});
        m->indices.insert(m->indices.end(), {rim(i, 0), rim(i + 1, 1), rim(i, 1)});
    }
    return m;
}

namespace {

// Block letters, five columns by seven rows, top row first.
struct Letter {
    char ch;
    const char* rows[7];
};
constexpr Letter kLetters[] = {
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {'x', {".....", ".....", "#...#", ".#.#.", "..#..", ".#.#.", "#...#"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
};

const Letter* letterOf(char ch) {
    for (const auto& l : kLetters)
        if (l.ch == ch) return &l;
    return nullptr;
}

}  // namespace

std::shared_ptr<eng::Texture> signTexture(std::string_view text, eng::Color back) {
    constexpr int kBlock = 8;  // texels per block
    constexpr int kPad = 2;    // blocks of ground around the text
    const int cols = static_cast<int>(text.size()) * 6 - 1 + 2 * kPad, rows = 7 + 2 * kPad;
    auto t = std::make_shared<eng::Texture>();
    t->name = "Sign " + std::string(text);
    t->width = cols * kBlock;
    t->height = rows * kBlock;
    t->rgba.resize(static_cast<std::size_t>(t->width) * t->height * 4);
    // Whether block (c, r) of the whole sign is ink.
    auto ink = [&](int c, int r) {
        c -= kPad, r -= kPad;
        if (c < 0 || r < 0 || r >= 7) return false;
        const std::size_t i = static_cast<std::size_t>(c / 6);
        if (i >= text.size() || c % 6 == 5) return false;
        const Letter* l = letterOf(text[i]);
        return l && l->rows[r][c % 6] == '#';
    };
    const eng::Color outline{0.10f, 0.10f, 0.14f, 1}, white{1, 1, 1, 1};
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
    for (int y = 0; y < t->height; ++y)
        for (int x = 0; x < t->width; ++x) {
            // Distance in blocks to the nearest ink block (0 inside): the ink, then its outline.
            const float bx = (static_cast<float>(x) + 0.5f) / kBlock, by = (static_cast<float>(y) + 0.5f) / kBlock;
            float d = 9;
            for (int r = static_cast<int>(by) - 1; r <= static_cast<int>(by) + 1; ++r)
                for (int c = static_cast<int>(bx) - 1; c <= static_cast<int>(bx) + 1; ++c) {
                    if (!ink(c, r)) continue;
                    const float dx = std::max({static_cast<float>(c) - bx, bx - static_cast<float>(c + 1), 0.0f});
                    const float dy = std::max({static_cast<float>(r) - by, by - static_cast<float>(r + 1), 0.0f});
                    d = std::min(d, std::sqrt(dx * dx + dy * dy));
                }
            const eng::Color c = d <= 0 ? white : d < 0.45f ? outline : back;
            auto* px = &t->rgba[static_cast<std::size_t>((y * t->width + x) * 4)];
            px[0] = byte(c.r), px[1] = byte(c.g), px[2] = byte(c.b), px[3] = 255;
        }
    return t;
}

std::shared_ptr<eng::Mesh> coneMesh(int sides, float top) {
    auto m = std::make_shared<eng::Mesh>();
    m->name = "Cone" + std::to_string(sides);
    m->vertices.push_back({0, 0.5f, 0});  // the top's centre
    for (int i = 0; i < sides; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(sides);
        m->vertices.push_back({0.5f * std::cos(a), -0.5f, 0.5f * std::sin(a)});
        m->vertices.push_back({0.5f * top * std::cos(a), 0.5f, 0.5f * top * std::sin(a)});
    }
    auto base = [&](int i) { return static_cast<std::uint32_t>(1 + 2 * (i % sides)); };
    for (int i = 0; i < sides; ++i) {
        m->indices.insert(m->indices.end(), {base(i), base(i + 1), base(i + 1) + 1});
        m->indices.insert(m->indices.end(), {base(i), base(i + 1) + 1, base(i) + 1});
        m->indices.insert(m->indices.end(), {0, base(i) + 1, base(i + 1) + 1});
    }
    return m;
}

}  // namespace content::art
