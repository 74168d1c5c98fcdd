// The game's typeface in the browser build: the same DejaVu Sans Bold as the desktop, read from
// the page's file system and rasterised by stb_truetype with the desktop's sizes and metrics
// (pixel sizes are em sizes, the line top is the ascent above the baseline).
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "app/desktop/Font.h"

namespace app {

namespace {

constexpr const char* kFontFile = "/fonts/DejaVuSans-Bold.ttf";

const stbtt_fontinfo& face(const std::shared_ptr<void>& f) { return *static_cast<const stbtt_fontinfo*>(f.get()); }

}  // namespace

std::unique_ptr<Font> Font::open() {
    std::ifstream in(kFontFile, std::ios::binary);
    std::unique_ptr<Font> f(new Font);
    f->file_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    auto info = std::make_shared<stbtt_fontinfo>();
    if (f->file_.empty() || !stbtt_InitFont(info.get(), f->file_.data(), 0)) {
        std::fprintf(stderr, "no text: the font %s could not be read\n", kFontFile);
        return nullptr;
    }
    f->path_ = kFontFile;
    f->face_ = std::move(info);
    return f;
}

Font::~Font() = default;

void* Font::sized(int /*pixels*/) { return face_.get(); }

int Font::lineHeight(int pixels) {
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&face(face_), &ascent, &descent, &gap);
    const float scale = stbtt_ScaleForMappingEmToPixels(&face(face_), static_cast<float>(std::clamp(pixels, 4, 256)));
    return static_cast<int>(std::ceil(static_cast<float>(ascent - descent + gap) * scale));
}

const Glyph& Font::glyph(char32_t ch, int pixels) {
    pixels = std::clamp(pixels, 4, 256);
    auto key = std::make_pair(ch, pixels);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    Glyph& g = glyphs_[key];
    const stbtt_fontinfo& info = face(face_);
    int cp = static_cast<int>(ch);
    if (stbtt_FindGlyphIndex(&info, cp) == 0) cp = '?';
    const float scale = stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(pixels));
    int ascent = 0, descent = 0, gap = 0, advance = 0, bearing = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    stbtt_GetCodepointHMetrics(&info, cp, &advance, &bearing);
    g.advance = static_cast<int>(std::lround(static_cast<float>(advance) * scale));
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(&info, cp, scale, scale, &x0, &y0, &x1, &y1);
    if (x1 <= x0 || y1 <= y0) return g;  // a space: an advance and no ink
    g.width = x1 - x0;
    g.height = y1 - y0;
    g.left = x0;
    g.top = static_cast<int>(std::ceil(static_cast<float>(ascent) * scale)) + y0;
    g.alpha.resize(static_cast<std::size_t>(g.width) * g.height);
    stbtt_MakeCodepointBitmap(&info, g.alpha.data(), g.width, g.height, g.width, scale, scale, cp);
    return g;
}

}  // namespace app
