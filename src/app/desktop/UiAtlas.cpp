#include "app/desktop/UiAtlas.h"

#include <vector>

#include "app/desktop/Gl.h"
#include "engine/Hash.h"
#include "engine/Texture.h"

namespace app {

UiAtlas::UiAtlas() {
    glGenTextures(1, &id_);
    glBindTexture(GL_TEXTURE_2D, id_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    reset();
}

UiAtlas::~UiAtlas() { glDeleteTextures(1, &id_); }

void UiAtlas::reset() {
    sprites_.clear();
    glyphs_.clear();
    shelfX_ = shelfY_ = shelfH_ = 0;
    full_ = false;
    const std::uint8_t px[16] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    // The white spot is placed again after each reset, since the cleared shelves let new content
    // overwrite the old one.
    white_ = place(2, 2, px);
}

void UiAtlas::beginFrame() {
    ++frame_;
    // Resetting only between frames keeps regions already handed out in a frame from being
    // overwritten before they are drawn.
    if (full_) reset();
}

UiAtlas::Region UiAtlas::place(int w, int h, const std::uint8_t* rgba) {
    // One pixel of border, copied from the edge, so filtering never reads a neighbour.
    const int pw = w + 2, ph = h + 2;
    // A new shelf starts below the tallest item of the last one. After the 4-pixel white spot,
    // seven 256-pixel sprites of 258 padded pixels reach x = 1810; an eighth would end at 2068,
    // past 2048, so it moves down to y = 258.
    if (shelfX_ + pw > kSize) {
        shelfY_ += shelfH_;
        shelfX_ = 0;
        shelfH_ = 0;
    }
    if (pw > kSize || shelfY_ + ph > kSize) {
        full_ = true;
        return {};
    }
    std::vector<std::uint8_t> padded(static_cast<std::size_t>(pw) * ph * 4);
    for (int y = 0; y < ph; ++y)
        for (int x = 0; x < pw; ++x) {
            // Clamping repeats the edge pixels: for w = 4, x from 0 to 5 reads source columns 0,
            // 0, 1, 2, 3, 3.
            int sx = std::min(std::max(x - 1, 0), w - 1), sy = std::min(std::max(y - 1, 0), h - 1);
            for (int c = 0; c < 4; ++c)
                padded[static_cast<std::size_t>((y * pw + x) * 4 + c)] =
                    rgba[static_cast<std::size_t>((sy * w + sx) * 4 + c)];
        }
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, shelfX_, shelfY_, pw, ph, GL_RGBA, GL_UNSIGNED_BYTE, padded.data());
    const float k = 1.0f / kSize;
    // The region leaves out the border: the white spot at shelf position 0 spans 1/2048 to 3/2048.
    Region r{(shelfX_ + 1) * k, (shelfY_ + 1) * k, (shelfX_ + 1 + w) * k, (shelfY_ + 1 + h) * k, true};
    shelfX_ += pw;
    shelfH_ = std::max(shelfH_, ph);
    return r;
}

UiAtlas::Region UiAtlas::sprite(const std::shared_ptr<eng::Texture>& texture) {
    const eng::Texture* t = texture.get();
    if (!t) return white_;
    if (t->width <= 0 || t->height <= 0 || t->width > kMaxSprite || t->height > kMaxSprite ||
        t->rgba.size() < static_cast<std::size_t>(t->width) * t->height * 4)
        return {};
    SpriteEntry& e = sprites_[t];
    bool same = e.source.lock() == texture && e.region.ok;
    if (same && e.checked == frame_) return e.region;
    // Sprites made in code may be repainted in place: look at the pixels once a frame.
    std::uint64_t h = eng::fnv1a(t->rgba.data(), t->rgba.size());
    if (!same || e.hash != h) {
        if (full_) return {};
        e = {texture, h, place(t->width, t->height, t->rgba.data()), 0};
    }
    e.checked = frame_;
    return e.region;
}

UiAtlas::Region UiAtlas::coverage(std::uint64_t key, int width, int height, const std::uint8_t* alpha) {
    // A hit returns without looking at `alpha`, so a key must stand for one exact glyph picture.
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    if (full_ || width <= 0 || height <= 0) return {};
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4, 255);
    for (std::size_t i = 0; i < static_cast<std::size_t>(width) * height; ++i) rgba[i * 4 + 3] = alpha[i];
    Region r = place(width, height, rgba.data());
    if (r.ok) glyphs_[key] = r;
    return r;
}

}  // namespace app
