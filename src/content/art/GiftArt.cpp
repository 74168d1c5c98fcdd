#include "content/art/GiftArt.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "content/art/ScreenArt.h"

namespace content::art {

namespace {

constexpr eng::Color kClear{0, 0, 0, 0};
constexpr float kRim = 0.022f;  // the darker edge of every part

eng::Color shade(eng::Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
eng::Color lighten(eng::Color c, float k) {
    return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a};
}

// Signed distance from a point to a rounded box of half size (hx, hy) round (cx, cy).
float box(float x, float y, float cx, float cy, float hx, float hy, float r) {
    const float dx = std::max(std::fabs(x - cx) - hx + r, 0.0f), dy = std::max(std::fabs(y - cy) - hy + r, 0.0f);
    const float inside = std::min(std::max(std::fabs(x - cx) - hx, std::fabs(y - cy) - hy), 0.0f);
    return std::sqrt(dx * dx + dy * dy) + inside - r;
}

// Signed distance (roughly) to an ellipse of radii (rx, ry) round (cx, cy).
float ellipse(float x, float y, float cx, float cy, float rx, float ry) {
    const float k = std::sqrt((x - cx) * (x - cx) / (rx * rx) + (y - cy) * (y - cy) / (ry * ry));
    return (k - 1) * std::min(rx, ry);
}

// A part of the picture: its fill inside, its rim along the edge.
bool part(float d, eng::Color fill, eng::Color& out) {
    if (d > 0) return false;
    out = d > -kRim ? shade(fill, 0.55f) : fill;
    return true;
}

// The lid and bow, front to back; false where they leave the point clear.
bool lidAndBow(float x, float y, GiftColours c, eng::Color& out) {
    // The knot, then the two loops of the bow (with a darker hollow), then the lid and its ribbon.
    if (part(ellipse(x, y, 0.5f, 0.27f, 0.055f, 0.05f), c.ribbon, out)) return true;
    for (float side : {-1.0f, 1.0f}) {
        const float cx = 0.5f + side * 0.125f;
        const float d = ellipse(x, y, cx, 0.22f, 0.12f, 0.075f);
        if (d <= 0) {
            const bool hollow = ellipse(x, y, cx + side * 0.015f, 0.225f, 0.055f, 0.03f) <= 0;
            out = hollow ? shade(c.ribbon, 0.6f) : d > -kRim ? shade(c.ribbon, 0.55f) : lighten(c.ribbon, 0.1f);
            return true;
        }
    }
    const float lid = box(x, y, 0.5f, 0.375f, 0.42f, 0.075f, 0.03f);
    if (lid > 0) return false;
    if (std::fabs(x - 0.5f) < 0.065f) return part(lid, lighten(c.ribbon, 0.15f), out);
    return part(lid, lighten(c.paper, 0.18f), out);
}

// The box below the lid; `open` shows its dark inside along the top.
bool body(float x, float y, GiftColours c, bool open, eng::Color& out) {
    const float d = box(x, y, 0.5f, 0.67f, 0.36f, 0.25f, 0.03f);
    if (d > 0) return false;
    if (open && y < 0.5f && d < -kRim) {
        out = shade(c.paper, 0.35f);
        return true;
    }
    // Lit from the left: the paper darkens toward the right edge and the bottom.
    const float light = 1.05f - 0.25f * (x - 0.14f) - 0.2f * std::max(0.0f, y - 0.75f);
    const eng::Color fill = std::fabs(x - 0.5f) < 0.06f ? shade(c.ribbon, light) : shade(c.paper, light);
    return part(d, fill, out);
}

}  // namespace

std::shared_ptr<eng::Sprite> giftSprite(GiftColours colours, int size) {
    return paint("Gift", size, [colours](float x, float y) {
        eng::Color out = kClear;
        if (!lidAndBow(x, y, colours, out)) body(x, y, colours, false, out);
        return out;
    });
}

std::shared_ptr<eng::Sprite> openGiftSprite(GiftColours colours, int size) {
    return paint("GiftOpen", size, [colours](float x, float y) {
        eng::Color out = kClear;
        body(x, y, colours, true, out);
        return out;
    });
}

std::shared_ptr<eng::Sprite> giftLidSprite(GiftColours colours, int size) {
    return paint("GiftLid", size, [colours](float x, float y) {
        eng::Color out = kClear;
        lidAndBow(x, y, colours, out);
        return out;
    });
}

std::shared_ptr<eng::Sprite> burstSprite(int size) {
    return paint("Burst", size, [](float x, float y) -> eng::Color {
        const float dx = x - 0.5f, dy = y - 0.5f, r = std::sqrt(dx * dx + dy * dy) * 2;
        if (r >= 1) return kClear;
        // Twelve soft rays over a glow that fades toward the edge.
        const float rays = 0.5f + 0.5f * std::cos(std::atan2(dy, dx) * 12);
        const float glow = (1 - r) * (1 - r);
        return {1, 1, 1, std::clamp(glow * (0.45f + 0.55f * rays) + std::max(0.0f, 0.4f - r), 0.0f, 1.0f)};
    });
}

}  // namespace content::art
