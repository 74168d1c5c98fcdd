#include "app/desktop/UiRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "app/desktop/TextureCache.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/RawImage.h"
#include "engine/Scene.h"
#include "engine/Text.h"

namespace app {

namespace {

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

std::uint8_t byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

eng::Color times(eng::Color c, eng::Color k) { return {c.r * k.r, c.g * k.g, c.b * k.b, c.a * k.a}; }

// The angle of the widget in the screen plane, from its object's world rotation.
float screenAngle(const eng::SceneObject& o) {
    eng::Vec3 x = o.rotation() * eng::Vec3::right();
    return std::atan2(x.y, x.x);
}

}  // namespace

UiRenderer::UiRenderer(TextureCache& textures)
    : textures_(textures), font_(Font::open()), program_(kVs, kFs, "overlay") {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(8));
    glEnableVertexAttribArray(2);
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

void UiRenderer::picture(const eng::UiStage::DrawnWidget& d, eng::Color tint, float press) {
    const eng::Widget& w = *d.widget;
    const eng::SceneObject& o = w.object();
    eng::Vec2 k{screen_.x / d.canvas->referenceResolution.x, screen_.y / d.canvas->referenceResolution.y};
    eng::Vec3 s = o.lossyScale();
    eng::Vec3 p = o.position();
    eng::Vec2 centre{p.x * k.x, p.y * k.y};
    eng::Vec2 size{w.size.x * std::fabs(s.x) * k.x, w.size.y * std::fabs(s.y) * k.y};
    if (d.button && press != 1.0f) {
        // Shrink toward the button's own centre, so a pressed button's parts move together.
        eng::Vec3 b = d.button->object().position();
        eng::Vec2 bc{b.x * k.x, b.y * k.y};
        centre = bc + (centre - bc) * press;
        size = size * press;
    }
    eng::Color color = times(w.color, tint);
    if (auto* t = dynamic_cast<const eng::Text*>(&w)) {
        float fontPx = t->fontSize * std::fabs(s.y) * k.y * (d.button ? press : 1.0f);
        // A caption stays inside its button, however wide its own text box is.
        if (d.button && &d.button->object() != &o)
            if (auto face = d.button->object().getComponent<eng::Widget>())
                size.x =
                    std::min(size.x, face->size.x * std::fabs(d.button->object().lossyScale().x) * k.x * press * 0.92f);
        text(t->text, fontPx, t->align, centre, size, color);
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
    UiAtlas::Region region = atlas_.sprite(texture);
    unsigned tex = atlas_.texture();
    if (!region.ok) {
        region = {0, 0, 1, 1, true};
        tex = textures_.get(texture);
    }
    if (filled) {
        // Filled from the left: the bar keeps its left edge and shows `fill` of its picture.
        if (fill <= 0) return;
        float cut = size.x * (1 - fill);
        float cs = std::cos(angle), sn = std::sin(angle);
        centre = centre + eng::Vec2{cs, sn} * (-cut * 0.5f);
        size.x -= cut;
        region.u1 = region.u0 + (region.u1 - region.u0) * fill;
    }
    rect(centre, size, angle, region, color, tex);
}

void UiRenderer::text(const std::string& text, float fontPx, eng::Text::Align align, eng::Vec2 centre, eng::Vec2 size,
                      eng::Color color) {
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
                if (!line.empty() && maxWidth > 0 && static_cast<float>(width(longer)) > maxWidth) {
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
    // A word wider than its widget: the text shrinks to fit rather than spill over its button.
    int widest = 0;
    for (const auto& line : lines) widest = std::max(widest, width(line));
    if (maxWidth > 0 && static_cast<float>(widest) > maxWidth) {
        px =
            std::max({4, px * 2 / 5, static_cast<int>(static_cast<float>(px) * maxWidth / static_cast<float>(widest))});
        lines = wrap();
    }

    const int lineH = font_->lineHeight(px);
    const float shadow = std::max(1.0f, static_cast<float>(px) / 18.0f);
    // Pixel-aligned top of the block, in drawable pixels from the centre (y down).
    float top = std::round(-static_cast<float>(lineH) * static_cast<float>(lines.size()) * 0.5f);
    const float cx = std::round(centre.x * pixelScale_), cy = std::round(centre.y * pixelScale_);
    for (int pass = 0; pass < 2; ++pass) {
        eng::Color c = pass == 0 ? eng::Color{0.05f, 0.05f, 0.12f, color.a * 0.35f} : color;
        float off = pass == 0 ? shadow : 0;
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
                        float x0 = cx + pen + static_cast<float>(g.left) + off;
                        float y0 = cy - (lineTop + static_cast<float>(g.top)) - off;  // top edge, y up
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
    text("TEST AD", tag.y * 0.55f, eng::Text::Align::Center, tagCentre, tag, {0.12f, 0.12f, 0.16f, 1});
    eng::Vec2 rest{b.size.x - tag.x - 30, b.size.y};
    text(b.label.empty() ? "Test banner" : b.label, b.size.y * 0.32f, eng::Text::Align::Center,
         {tagCentre.x + tag.x * 0.5f + 10 + rest.x * 0.5f, b.centre.y}, rest, {1, 1, 1, 1});
}

void UiRenderer::draw(const eng::Engine& engine, float pixelScale) {
    pixelScale_ = pixelScale > 0 ? pixelScale : 1;
    screen_ = engine.screenSize();
    atlas_.beginFrame();
    vertices_.clear();
    batches_.clear();
    drawCalls_ = 0;
    if (engine.hasScene()) {
        for (const auto& d : engine.ui().widgets()) {
            eng::Color tint{1, 1, 1, 1};
            float press = 1;
            if (const eng::Button* b = d.button.get()) {
                if (!b->interactable) {
                    tint = {0.7f, 0.7f, 0.7f, 0.8f};
                } else if (b->pressed) {
                    tint = {0.82f, 0.82f, 0.86f, 1};
                    press = 0.94f;
                } else if (b->hovered) {
                    tint = {1.08f, 1.08f, 1.08f, 1};
                    press = 1.03f;
                }
            }
            picture(d, tint, press);
        }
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
