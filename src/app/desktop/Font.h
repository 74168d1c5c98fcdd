#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace app {

/// A rasterised glyph: coverage trimmed to its ink, placed relative to the pen and line top.
struct Glyph {
    int width = 0, height = 0;  ///< of `alpha`
    int left = 0, top = 0;      ///< offset of the bitmap from the pen position and the line top
    int advance = 0;
    std::vector<std::uint8_t> alpha;
};

/// The game's typeface (DejaVu Sans Bold through SDL2_ttf; in the browser build through
/// stb_truetype, see web/StbFont.cpp), at any pixel size.
class Font {
public:
    /// Null when SDL2_ttf or the font file is missing; the overlay then draws no text.
    static std::unique_ptr<Font> open();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// Distance between two lines at `pixels` size.
    int lineHeight(int pixels);
    const Glyph& glyph(char32_t ch, int pixels);

private:
    Font() = default;
    void* sized(int pixels);  // TTF_Font*

    std::string path_;
    std::map<int, void*> fonts_;
    std::vector<std::uint8_t> file_;  // the font file itself, for a rasteriser reading from memory
    std::shared_ptr<void> face_;      // that rasteriser's view of it
    std::map<std::pair<char32_t, int>, Glyph> glyphs_;
};

/// Decodes UTF-8 text; malformed bytes read as U+FFFD.
std::u32string decodeUtf8(const std::string& text);

}  // namespace app
