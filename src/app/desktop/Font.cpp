#include "app/desktop/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <filesystem>

namespace app {

namespace {

constexpr const char* kFont = "DejaVu Sans:style=Bold";

// The font file fontconfig picks for `pattern` (the closest installed one); empty when none.
std::string fontFile(const char* pattern) {
    std::string file;
    if (!FcInit()) return file;
    FcPattern* asked = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    if (!asked) return file;
    FcConfigSubstitute(nullptr, asked, FcMatchPattern);
    FcDefaultSubstitute(asked);
    FcResult result = FcResultNoMatch;
    if (FcPattern* found = FcFontMatch(nullptr, asked, &result)) {
        FcChar8* path = nullptr;
        if (FcPatternGetString(found, FC_FILE, 0, &path) == FcResultMatch && path)
            file = reinterpret_cast<const char*>(path);
        FcPatternDestroy(found);
    }
    FcPatternDestroy(asked);
    return file;
}

}  // namespace

std::unique_ptr<Font> Font::open() {
    const std::filesystem::path path = fontFile(kFont);
    if (path.empty() || !std::filesystem::exists(path)) {
        SDL_Log("no text: no font for \"%s\" was found (fonts-dejavu-core has it)", kFont);
        return nullptr;
    }
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        SDL_Log("no text: %s", TTF_GetError());
        return nullptr;
    }
    std::unique_ptr<Font> f(new Font);
    f->path_ = path.string();
    return f;
}

Font::~Font() {
    // The sizes must be closed while SDL_ttf is still running, hence before TTF_Quit.
    for (auto& [size, font] : fonts_) TTF_CloseFont(static_cast<TTF_Font*>(font));
    TTF_Quit();
}

void* Font::sized(int pixels) {
    pixels = std::clamp(pixels, 4, 256);
    auto& f = fonts_[pixels];
    // A failed open leaves null in the map, so the next call tries again.
    if (!f) f = TTF_OpenFont(path_.c_str(), pixels);
    return f;
}

int Font::lineHeight(int pixels) {
    auto* f = static_cast<TTF_Font*>(sized(pixels));
    return f ? TTF_FontLineSkip(f) : pixels;
}

const Glyph& Font::glyph(char32_t ch, int pixels) {
    auto key = std::make_pair(ch, std::clamp(pixels, 4, 256));
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    // The entry exists before the rendering starts, so a failure leaves a blank glyph that later
    // calls return without trying again. The returned reference stays valid as the cache grows,
    // since a std::map does not move its elements.
    Glyph& g = glyphs_[key];
    auto* f = static_cast<TTF_Font*>(sized(pixels));
    if (!f) return g;
    // The key keeps the character asked for, so the question mark is cached under it.
    if (!TTF_GlyphIsProvided32(f, ch)) ch = U'?';
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(f, ch, &minx, &maxx, &miny, &maxy, &advance) != 0) return g;
    g.advance = advance;
    SDL_Surface* s = TTF_RenderGlyph32_Blended(f, ch, SDL_Color{255, 255, 255, 255});
    if (!s) return g;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (!argb) return g;
    // The surface is the whole line tall; keep only the rows and columns with ink.
    int x0 = argb->w, x1 = -1, y0 = argb->h, y1 = -1;
    auto alphaAt = [&](int x, int y) {
        auto* row = static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch;
        return static_cast<std::uint8_t>(reinterpret_cast<const std::uint32_t*>(row)[x] >> 24);
    };
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y)
        for (int x = 0; x < argb->w; ++x)
            if (alphaAt(x, y) > 0) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    // A space has no ink: x1 is still -1, and the glyph keeps its advance with an empty bitmap.
    if (x1 >= x0) {
        g.width = x1 - x0 + 1;
        g.height = y1 - y0 + 1;
        // The surface starts at the pen, or further left when the glyph reaches behind it: minx -2
        // with ink from column 0 gives -2, minx 1 with ink from column 1 gives 1.
        g.left = std::min(minx, 0) + x0;
        g.top = y0;
        g.alpha.resize(static_cast<std::size_t>(g.width) * g.height);
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x)
                g.alpha[static_cast<std::size_t>(y * g.width + x)] = alphaAt(x0 + x, y0 + y);
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return g;
}

}  // namespace app
