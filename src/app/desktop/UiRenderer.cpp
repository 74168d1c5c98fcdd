#include "app/desktop/UiRenderer.h"

#include <algorithm>
#include <cmath>

#include "app/desktop/Gl.h"
#include "app/desktop/TextureCache.h"
#include "app/desktop/UiStyle.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/RawImage.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "game/ui/Tooltip.h"

namespace app {

namespace {

// Positions arrive in game pixels with the origin at the bottom left and y up. On a 540 wide
// screen x = 270 becomes 270 / 540 * 2 - 1 = 0, the middle of the viewport.
const char* kVs = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kFs = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 frag;
void main() { frag = texture(uTex, vUv) * vColor; }
)";

// Rounds to nearest, so 0.5 gives 128. The clamp matters because tints above 1 can push a channel
// past the range of a byte.
std::uint8_t byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

eng::Color times(eng::Color c, eng::Color k) { return {c.r * k.r, c.g * k.g, c.b * k.b, c.a * k.a}; }

// A picture of one colour (none, or a small solid texture): drawn as a shape of the style.
bool plain(const std::shared_ptr<eng::Texture>& t) {
    if (!t) return true;
    if (t->width * t->height > 16 || t->rgba.size() < 4) return false;
    for (std::size_t i = 4; i < t->rgba.size(); ++i)
        if (t->rgba[i] != t->rgba[i % 4]) return false;
    return t->rgba[0] == 255 && t->rgba[1] == 255 && t->rgba[2] == 255;
}

// The angle of the widget in the screen plane, from its object's world rotation.
float screenAngle(const eng::SceneObject& o) {
    // Only the turned x axis counts: a quarter turn about z maps it to (0, 1), which gives pi / 2.
    eng::Vec3 x = o.rotation() * eng::Vec3::right();
    return std::atan2(x.y, x.x);
}

}  // namespace

// Needs a current GL context, since the program, vertex array and buffer are created here. The
// font may be null; text() then draws nothing.
UiRenderer::UiRenderer(TextureCache& textures)
    : textures_(textures), font_(Font::open()), program_(kVs, kFs, "overlay") {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    // The offsets 0, 8 and 16 follow the field order of Vertex, so a change to that struct must be
    // repeated here. Each call also records the buffer bound at that moment.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(8));
    glEnableVertexAttribArray(2);
    // GL_TRUE scales the bytes to 0..1, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(16));
    glBindVertexArray(0);
}

UiRenderer::~UiRenderer() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
}

void UiRenderer::quad(const eng::Vec2 (&p)[4], const UiAtlas::Region& r, eng::Color c, unsigned texture) {
    if (c.a <= 0.002f) return;
    if (batches_.empty() || batches_.back().texture != texture) batches_.push_back({texture, vertices_.size(), 0});
    Vertex v[4];
    const float uv[4][2] = {{r.u0, r.v1}, {r.u1, r.v1}, {r.u1, r.v0}, {r.u0, r.v0}};
    for (int i = 0; i < 4; ++i)
        v[i] = {p[i].x, p[i].y, uv[i][0], uv[i][1], {byte(c.r), byte(c.g), byte(c.b), byte(c.a)}};
    for (int i : {0, 1, 2, 0, 2, 3}) vertices_.push_back(v[i]);
    batches_.back().count += 6;
}

void UiRenderer::rect(eng::Vec2 centre, eng::Vec2 size, float angle, const UiAtlas::Region& r, eng::Color c,
                      unsigned texture) {
    float cs = std::cos(angle), sn = std::sin(angle);
    auto corner = [&](float x, float y) { return eng::Vec2{centre.x + x * cs - y * sn, centre.y + x * sn + y * cs}; };
    float hx = size.x * 0.5f, hy = size.y * 0.5f;
    const eng::Vec2 p[4] = {corner(-hx, -hy), corner(hx, -hy), corner(hx, hy), corner(-hx, hy)};
    quad(p, r, c, texture);
}

namespace {
// Whether `o` is a tooltip's plate or lies on one.
bool inTooltip(const eng::SceneObject& o) {
    for (const eng::SceneObject* x = &o; x && x->parentPtr(); x = x->parentPtr()) {
        const auto tip = x->parentPtr()->getComponent<game::Tooltip>();
        if (tip && tip->tip.get() == x) return true;
    }
    return false;
}
}  // namespace

float UiRenderer::faceRadius(eng::Vec2 size, float k) {
    const bool round = std::fabs(size.x - size.y) < 1 && size.x <= 110 * k;
    return round ? size.x * 0.5f : UiStyle::kRadius * k;
}

void UiRenderer::focusRing(const eng::UiStage::DrawnWidget& d) {
    const eng::Vec2 ref = d.canvas->referenceResolution;
    const float k = std::min(screen_.x / ref.x, screen_.y / ref.y);
    const auto [centre, size] = eng::UiStage::place(d, screen_);
    // Around the face and its bottom edge, a gap's width out.
    const float ring = UiStyle::kFocusRing * k, edge = UiStyle::kEdge * k;
    if (const auto* face = dynamic_cast<const eng::Image*>(d.widget.get()); face && face->color.a <= 0) {
        // A see-through face (the start screen's "tap anywhere"): a frame along its edges, kept
        // on the screen, since the filled ring drawn under an opaque face would hide all behind it.
        const float x0 = std::max(centre.x - size.x * 0.5f, 0.0f), x1 = std::min(centre.x + size.x * 0.5f, screen_.x);
        const float y0 = std::max(centre.y - size.y * 0.5f, 0.0f), y1 = std::min(centre.y + size.y * 0.5f, screen_.y);
        const float w = x1 - x0, h = y1 - y0, mx = (x0 + x1) * 0.5f, my = (y0 + y1) * 0.5f;
        roundRect({mx, y0 + ring * 0.5f}, {w, ring}, 0, UiStyle::kFocus);
        roundRect({mx, y1 - ring * 0.5f}, {w, ring}, 0, UiStyle::kFocus);
        roundRect({x0 + ring * 0.5f, my}, {ring, h}, 0, UiStyle::kFocus);
        roundRect({x1 - ring * 0.5f, my}, {ring, h}, 0, UiStyle::kFocus);
        return;
    }
    const eng::Vec2 at = centre - eng::Vec2{0, edge * 0.5f};
    const eng::Vec2 outer = size + eng::Vec2{3 * ring, 3 * ring + edge};
    const float radius = faceRadius(size, k) + 1.5f * ring;
    roundRect(at, outer, radius, UiStyle::kFocus);
    roundRect(at, outer - eng::Vec2{2 * ring, 2 * ring}, radius - ring, UiStyle::kInk);
}

void UiRenderer::picture(const eng::UiStage::DrawnWidget& d, eng::Color tint, float press, float drop) {
    const eng::Widget& w = *d.widget;
    const eng::SceneObject& o = w.object();
    const eng::Vec2 ref = d.canvas->referenceResolution;
    const float scale = std::min(screen_.x / ref.x, screen_.y / ref.y);
    const eng::Vec2 k{scale, scale};
    eng::Vec3 s = o.lossyScale();
    eng::Vec3 p = o.position();
    auto [centre, size] = eng::UiStage::place(d, screen_);
    const eng::SceneObject* buttonObject = d.button ? &d.button->object() : nullptr;
    eng::Vec2 buttonCentre;
    if (buttonObject) {
        // Shrink toward the button's own centre, so a pressed button's parts move together.
        eng::Vec3 b = buttonObject->position();
        buttonCentre = centre + eng::Vec2{b.x - p.x, b.y - p.y} * scale;
        centre = buttonCentre + (centre - buttonCentre) * press;
        size = size * press;
        centre.y -= drop * k.y;
    }
    eng::Color color = times(w.color, tint);
    if (auto* t = dynamic_cast<const eng::Text*>(&w)) {
        // A caption is the button's own text, or a child's laid over the button's centre.
        eng::Vec3 bp = buttonObject ? buttonObject->position() : eng::Vec3{};
        const bool caption =
            buttonObject && (buttonObject == &o ||
                             (o.parentPtr() == buttonObject && std::fabs(p.x - bp.x) < 1 && std::fabs(p.y - bp.y) < 1));
        const auto role = UiStyle::roleOf(t->fontSize, caption);
        float fontPx = UiStyle::sizeOf(role) * std::fabs(s.y) * k.y * (d.button ? press : 1.0f);
        std::optional<eng::Color> under;
        if (caption) {
            if (auto face = buttonObject->getComponent<eng::Widget>()) {
                // Inside its button with the style's padding, on the button's colour.
                size.x = std::min(size.x, face->size.x * std::fabs(buttonObject->lossyScale().x) * k.x * press -
                                              2 * UiStyle::kPadding * k.x);
                under = times(face->color, tint);
            }
        } else {
            under = backgroundAt(centre);
        }
        // Text on the 3D scene gets an ink outline: that is what it is read against.
        const eng::Color against = under.value_or(UiStyle::kInk);
        text(UiStyle::cased(t->text, role), fontPx, t->align, centre, size, UiStyle::readable(color, against), caption,
             !under);
        return;
    }
    float angle = screenAngle(o);
    std::shared_ptr<eng::Texture> texture;
    bool filled = false;
    float fill = 1;
    if (auto* img = dynamic_cast<const eng::Image*>(&w)) {
        texture = img->sprite;
        filled = img->filled;
        fill = img->fillAmount();
    } else if (auto* raw = dynamic_cast<const eng::RawImage*>(&w)) {
        texture = raw->texture;
    } else {
        return;
    }
    if (filled) {
        // Filled from the left: the bar keeps its left edge and shows `fill` of its picture.
        if (fill <= 0) return;
        float cut = size.x * (1 - fill);
        float cs = std::cos(angle), sn = std::sin(angle);
        centre = centre + eng::Vec2{cs, sn} * (-cut * 0.5f);
        size.x -= cut;
    }
    const bool face = buttonObject == &o;
    // A round face looks the same however its button is turned (a settings menu spins its
    // main button), and any shape does after half a turn.
    const bool upright = std::fabs(std::sin(angle)) < 1e-3f;
    const bool round = face && faceRadius(size, k.y) >= size.x * 0.5f;
    if (plain(texture) && (upright || round)) {
        const bool fullScreen = size.x >= screen_.x * 0.95f && size.y >= screen_.y * 0.95f;
        if (face) {
            // A pressable button: a soft shadow, a darker bottom edge and the face on top; a round
            // icon button when square. Pressed, the face sinks onto its edge.
            const float radius = faceRadius(size, k.y);
            const float edge = std::max(0.0f, UiStyle::kEdge - drop) * k.y;
            roundRect(centre + eng::Vec2{0, -edge - 3 * k.y}, size, radius, {0, 0, 0, 0.18f * color.a});
            roundRect(centre + eng::Vec2{0, -edge}, size, radius, UiStyle::edgeOf(color));
            roundRect(centre, size, radius, color);
        } else if (fullScreen) {
            rect(centre, size, 0, atlas_.white(), color, atlas_.texture());
        } else {
            roundRect(centre, size, std::min(UiStyle::kPanelRadius * k.y, std::min(size.x, size.y) * 0.2f), color);
        }
        if (color.a >= 0.85f && !filled) backgrounds_.push_back({centre, size, color});
        return;
    }
    UiAtlas::Region region = atlas_.sprite(texture);
    unsigned tex = atlas_.texture();
    if (!region.ok) {
        region = {0, 0, 1, 1, true};
        tex = textures_.get(texture);
    }
    if (filled) region.u1 = region.u0 + (region.u1 - region.u0) * fill;
    rect(centre, size, angle, region, color, tex);
}

std::optional<eng::Color> UiRenderer::backgroundAt(eng::Vec2 p) const {
    for (auto it = backgrounds_.rbegin(); it != backgrounds_.rend(); ++it)
        if (std::fabs(p.x - it->centre.x) <= it->size.x * 0.5f && std::fabs(p.y - it->centre.y) <= it->size.y * 0.5f)
            return it->color;
    return std::nullopt;
}

void UiRenderer::roundRect(eng::Vec2 c, eng::Vec2 size, float radius, eng::Color color) {
    const float r = std::max(0.0f, std::min({radius, size.x * 0.5f, size.y * 0.5f}));
    const unsigned tex = atlas_.texture();
    const UiAtlas::Region white = atlas_.white();
    if (r < 0.5f) return rect(c, size, 0, white, color, tex);
    UiAtlas::Region disc = this->disc();
    if (!disc.ok) return rect(c, size, 0, white, color, tex);
    const float um = (disc.u0 + disc.u1) * 0.5f, vm = (disc.v0 + disc.v1) * 0.5f;
    const float x0 = c.x - size.x * 0.5f, x1 = c.x + size.x * 0.5f, y0 = c.y - size.y * 0.5f, y1 = c.y + size.y * 0.5f;
    // The middle column, the two side strips, then a quarter of the disc in each corner.
    rect({c.x, c.y}, {size.x - 2 * r, size.y}, 0, white, color, tex);
    rect({x0 + r * 0.5f, c.y}, {r, size.y - 2 * r}, 0, white, color, tex);
    rect({x1 - r * 0.5f, c.y}, {r, size.y - 2 * r}, 0, white, color, tex);
    rect({x0 + r * 0.5f, y1 - r * 0.5f}, {r, r}, 0, {disc.u0, disc.v0, um, vm, true}, color, tex);
    rect({x1 - r * 0.5f, y1 - r * 0.5f}, {r, r}, 0, {um, disc.v0, disc.u1, vm, true}, color, tex);
    rect({x0 + r * 0.5f, y0 + r * 0.5f}, {r, r}, 0, {disc.u0, vm, um, disc.v1, true}, color, tex);
    rect({x1 - r * 0.5f, y0 + r * 0.5f}, {r, r}, 0, {um, vm, disc.u1, disc.v1, true}, color, tex);
}

UiAtlas::Region UiRenderer::disc() {
    constexpr int kSide = 64;
    static_assert(kSide % 2 == 0);
    std::uint8_t alpha[kSide * kSide];
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            // Coverage of the disc, 4 × 4 samples a texel.
            int in = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    const float dx = static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4 - kSide * 0.5f;
                    const float dy = static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4 - kSide * 0.5f;
                    in += dx * dx + dy * dy <= kSide * kSide * 0.25f;
                }
            alpha[y * kSide + x] = static_cast<std::uint8_t>(std::min(255, in * 16));
        }
    return atlas_.coverage(~std::uint64_t{0}, kSide, kSide, alpha);
}

void UiRenderer::text(const std::string& text, float fontPx, eng::Text::Align align, eng::Vec2 centre, eng::Vec2 size,
                      eng::Color color, bool oneLine, bool outline) {
    if (!font_ || text.empty() || color.a <= 0.002f) return;
    int px = std::clamp(static_cast<int>(std::lround(fontPx * pixelScale_)), 4, 256);
    const float inv = 1.0f / pixelScale_;
    const float maxWidth = size.x * pixelScale_;

    // Lines, wrapped at spaces to the widget's width.
    std::vector<std::u32string> paragraphs(1);
    for (char32_t ch : decodeUtf8(text)) {
        if (ch == U'\n') {
            paragraphs.emplace_back();
        } else {
            paragraphs.back().push_back(ch);
        }
    }
    auto width = [&](const std::u32string& line) {
        int w = 0;
        for (char32_t ch : line) w += font_->glyph(ch, px).advance;
        return w;
    };
    auto wrap = [&] {
        std::vector<std::u32string> out;
        for (const auto& para : paragraphs) {
            std::u32string line;
            std::size_t pos = 0;
            while (pos <= para.size()) {
                std::size_t next = para.find(U' ', pos);
                if (next == std::u32string::npos) next = para.size();
                std::u32string word = para.substr(pos, next - pos);
                std::u32string longer = line.empty() ? word : line + U' ' + word;
                if (!oneLine && !line.empty() && maxWidth > 0 && static_cast<float>(width(longer)) > maxWidth) {
                    out.push_back(line);
                    line = word;
                } else {
                    line = longer;
                }
                pos = next + 1;
            }
            out.push_back(line);
        }
        return out;
    };
    std::vector<std::u32string> lines = wrap();
    // A word (or a caption, which never wraps) wider than its widget shrinks to fit rather than
    // spill over its button.
    for (int tries = 0; tries < 3; ++tries) {
        int widest = 0;
        for (const auto& line : lines) widest = std::max(widest, width(line));
        if (maxWidth <= 0 || static_cast<float>(widest) <= maxWidth) break;
        px =
            std::max({4, px * 2 / 5, static_cast<int>(static_cast<float>(px) * maxWidth / static_cast<float>(widest))});
        lines = wrap();
    }

    const int lineH = font_->lineHeight(px);
    const float shadow = std::max(1.0f, static_cast<float>(px) / 18.0f);
    // Outlined text: eight offset copies in ink, then the text.
    static constexpr float kRing[8][2] = {{1, 0},       {-1, 0},       {0, 1},        {0, -1},
                                          {0.7f, 0.7f}, {-0.7f, 0.7f}, {0.7f, -0.7f}, {-0.7f, -0.7f}};
    const float ring = std::max(1.5f, static_cast<float>(px) / 14.0f);
    // Pixel-aligned top of the block, in drawable pixels from the centre (y down).
    float top = std::round(-static_cast<float>(lineH) * static_cast<float>(lines.size()) * 0.5f);
    const float cx = std::round(centre.x * pixelScale_), cy = std::round(centre.y * pixelScale_);
    const int passes = outline ? 9 : 2;
    for (int pass = 0; pass < passes; ++pass) {
        const bool last = pass == passes - 1;
        const eng::Color ink = UiStyle::kInk;
        eng::Color c = last ? color : eng::Color{ink.r, ink.g, ink.b, color.a * (outline ? 0.95f : 0.35f)};
        float offX = last ? 0 : outline ? kRing[pass][0] * ring : shadow;
        float offY = last ? 0 : outline ? kRing[pass][1] * ring : shadow;
        float lineTop = top;
        for (const auto& line : lines) {
            float w = static_cast<float>(width(line));
            float pen = align == eng::Text::Align::Left    ? -size.x * pixelScale_ * 0.5f
                        : align == eng::Text::Align::Right ? size.x * pixelScale_ * 0.5f - w
                                                           : -w * 0.5f;
            pen = std::round(pen);
            for (char32_t ch : line) {
                const Glyph& g = font_->glyph(ch, px);
                if (g.width > 0) {
                    std::uint64_t key = (static_cast<std::uint64_t>(ch) << 16) | static_cast<std::uint64_t>(px);
                    UiAtlas::Region r = atlas_.coverage(key, g.width, g.height, g.alpha.data());
                    if (r.ok) {
                        float x0 = cx + pen + static_cast<float>(g.left) + offX;
                        float y0 = cy - (lineTop + static_cast<float>(g.top)) - offY;  // top edge, y up
                        float x1 = x0 + static_cast<float>(g.width), y1 = y0 - static_cast<float>(g.height);
                        const eng::Vec2 p[4] = {
                            {x0 * inv, y1 * inv}, {x1 * inv, y1 * inv}, {x1 * inv, y0 * inv}, {x0 * inv, y0 * inv}};
                        quad(p, r, c, atlas_.texture());
                    }
                }
                pen += static_cast<float>(g.advance);
            }
            lineTop += static_cast<float>(lineH);
        }
    }
}

void UiRenderer::drawBanner() {
    const Banner& b = *banner_;
    const UiAtlas::Region white = atlas_.white();
    const unsigned tex = atlas_.texture();
    rect(b.centre, b.size, 0, white, {1.0f, 0.78f, 0.10f, 1}, tex);
    rect(b.centre, b.size - eng::Vec2{6, 6}, 0, white, {0.12f, 0.12f, 0.16f, 1}, tex);
    // The "TEST AD" tag on the left, the layer's label in the middle.
    eng::Vec2 tag{b.size.y * 1.6f, b.size.y * 0.5f};
    eng::Vec2 tagCentre{b.centre.x - b.size.x * 0.5f + tag.x * 0.5f + 10, b.centre.y};
    rect(tagCentre, tag, 0, white, {1.0f, 0.78f, 0.10f, 1}, tex);
    text("TEST AD", tag.y * 0.55f, eng::Text::Align::Center, tagCentre, tag, {0.12f, 0.12f, 0.16f, 1}, true, false);
    eng::Vec2 rest{b.size.x - tag.x - 30, b.size.y};
    text(b.label.empty() ? "Test banner" : b.label, b.size.y * 0.32f, eng::Text::Align::Center,
         {tagCentre.x + tag.x * 0.5f + 10 + rest.x * 0.5f, b.centre.y}, rest, {1, 1, 1, 1}, true, false);
}

void UiRenderer::draw(const eng::Engine& engine, float pixelScale) {
    pixelScale_ = pixelScale > 0 ? pixelScale : 1;
    screen_ = engine.screenSize();
    atlas_.beginFrame();
    vertices_.clear();
    batches_.clear();
    backgrounds_.clear();
    drawCalls_ = 0;
    if (engine.hasScene()) {
        const eng::Button* ringed = nullptr;
        auto drawOne = [&](const eng::UiStage::DrawnWidget& d) {
            eng::Color tint{1, 1, 1, 1};
            float press = 1, drop = 0;
            if (const eng::Button* b = d.button.get()) {
                if (!b->interactable) {
                    tint = {0.7f, 0.7f, 0.7f, 0.8f};
                } else if (b->pressed) {
                    tint = {0.92f, 0.92f, 0.95f, 1};
                    press = 0.95f;
                    drop = UiStyle::kEdge;
                } else if (b->hovered) {
                    tint = {1.06f, 1.06f, 1.06f, 1};
                    press = 1.02f;
                }
            }
            // Under the first of the button's own widgets (its face; a caption may follow).
            if (const eng::Button* b = d.button.get();
                b && b->focused && b != ringed && &d.widget->object() == &b->object()) {
                focusRing(d);
                ringed = b;
            }
            picture(d, tint, press, drop);
        };
        // Tooltips go over everything, so no line of the screen drawn after them runs through one.
        std::vector<const eng::UiStage::DrawnWidget*> tips;
        for (const auto& d : engine.ui().widgets()) {
            if (inTooltip(d.widget->object()))
                tips.push_back(&d);
            else
                drawOne(d);
        }
        for (const auto* d : tips) drawOne(*d);
    }
    if (banner_) drawBanner();
    if (vertices_.empty()) return;

    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    program_.use();
    glUniform2f(program_.uniform("uScreen"), screen_.x, screen_.y);
    glUniform1i(program_.uniform("uTex"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    for (const auto& b : batches_) {
        glBindTexture(GL_TEXTURE_2D, b.texture);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
        ++drawCalls_;
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

}  // namespace app
