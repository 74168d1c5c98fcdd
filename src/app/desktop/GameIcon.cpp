#include "app/desktop/GameIcon.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace app {

namespace {

constexpr float kCanvas = 512;  // the shapes' own units

// A rounded box (a circle when it is as round as it is wide) in a flat colour.
struct Shape {
    float x0, y0, x1, y1, radius;
    std::uint32_t rgb;

    bool covers(float x, float y) const {
        const float cx = std::clamp(x, x0 + radius, x1 - radius), cy = std::clamp(y, y0 + radius, y1 - radius);
        return x >= x0 && x <= x1 && y >= y0 && y <= y1 && (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
    }
};

// Back to front.
const std::vector<Shape>& shapes() {
    static const std::vector<Shape> list = [] {
        std::vector<Shape> s = {
            {24, 24, 488, 488, 96, 0x2f6fd6},    // the tile
            {24, 392, 488, 488, 0, 0x2a5fb8},    // the track, darker
            {140, 440, 372, 472, 16, 0x24519d},  // the column's shadow
        };
        // Three cubes of the tower's colour, each with a lit top face.
        for (int i = 0; i < 3; ++i) {
            const float top = 356 - i * 104.0f;
            s.push_back({164, top, 348, top + 96, 14, 0xf2a400});
            s.push_back({164, top, 348, top + 30, 14, 0xffc933});
        }
        s.push_back({218, 94, 294, 160, 24, 0xe5483c});  // the rider's body
        s.push_back({226, 42, 286, 102, 30, 0xffd9b3});  // and head
        return s;
    }();
    return list;
}

}  // namespace

std::vector<std::uint8_t> GameIcon::rgba(int size) {
    constexpr int kSamples = 4;  // per pixel along each axis
    std::vector<std::uint8_t> out(static_cast<std::size_t>(size) * size * 4, 0);
    const float scale = kCanvas / static_cast<float>(size);
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    const float x = (px + (sx + 0.5f) / kSamples) * scale, y = (py + (sy + 0.5f) / kSamples) * scale;
                    // Everything is clipped to the tile, the first shape.
                    if (!shapes().front().covers(x, y)) continue;
                    const Shape* top = nullptr;
                    for (const Shape& s : shapes())
                        if (s.covers(x, y)) top = &s;
                    if (!top) continue;
                    r += static_cast<float>((top->rgb >> 16) & 0xff);
                    g += static_cast<float>((top->rgb >> 8) & 0xff);
                    b += static_cast<float>(top->rgb & 0xff);
                    a += 1;
                }
            std::uint8_t* p = &out[(static_cast<std::size_t>(py) * size + px) * 4];
            if (a == 0) continue;
            p[0] = static_cast<std::uint8_t>(std::lround(r / a));
            p[1] = static_cast<std::uint8_t>(std::lround(g / a));
            p[2] = static_cast<std::uint8_t>(std::lround(b / a));
            p[3] = static_cast<std::uint8_t>(std::lround(255 * a / (kSamples * kSamples)));
        }
    return out;
}

std::string GameIcon::svg() {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"512\" height=\"512\" viewBox=\"0 0 512 512\">\n";
    // The track band has square corners but lies on the tile's rounded bottom: clip it to the tile.
    const Shape& tile = shapes().front();
    char line[200];
    std::snprintf(line, sizeof line,
                  "  <clipPath id=\"tile\"><rect x=\"%g\" y=\"%g\" width=\"%g\" height=\"%g\" rx=\"%g\"/></clipPath>\n",
                  tile.x0, tile.y0, tile.x1 - tile.x0, tile.y1 - tile.y0, tile.radius);
    out += line;
    out += "  <g clip-path=\"url(#tile)\">\n";
    for (const Shape& s : shapes()) {
        std::snprintf(line, sizeof line,
                      "    <rect x=\"%g\" y=\"%g\" width=\"%g\" height=\"%g\" rx=\"%g\" fill=\"#%06x\"/>\n", s.x0, s.y0,
                      s.x1 - s.x0, s.y1 - s.y0, s.radius, static_cast<unsigned>(s.rgb));
        out += line;
    }
    return out + "  </g>\n</svg>\n";
}

}  // namespace app
