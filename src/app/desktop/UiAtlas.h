#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <utility>

namespace eng {
struct Texture;
}

namespace app {

/// One texture that holds the overlay's small sprites and its glyphs, so a whole screen of
/// widgets and text is one draw call. Shelf-packed; when full it starts over on the next frame.
class UiAtlas {
public:
    static constexpr int kSize = 2048;
    /// Sprites larger than this on a side are drawn from their own texture.
    static constexpr int kMaxSprite = 256;

    struct Region {
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        bool ok = false;
    };

    UiAtlas();
    ~UiAtlas();
    UiAtlas(const UiAtlas&) = delete;
    UiAtlas& operator=(const UiAtlas&) = delete;

    unsigned texture() const { return id_; }
    void beginFrame();
    /// A plain white spot, for untextured rectangles.
    Region white() const { return white_; }
    Region sprite(const std::shared_ptr<eng::Texture>& texture);
    /// A glyph's coverage as white with that alpha; `key` names it in the atlas.
    Region coverage(std::uint64_t key, int width, int height, const std::uint8_t* alpha);

private:
    Region place(int width, int height, const std::uint8_t* rgba);
    void reset();

    struct SpriteEntry {
        std::weak_ptr<eng::Texture> source;
        std::uint64_t hash = 0;
        Region region;
        std::uint64_t checked = 0;
    };
    std::uint64_t frame_ = 1;
    unsigned id_ = 0;
    int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
    bool full_ = false;
    Region white_;
    std::map<const eng::Texture*, SpriteEntry> sprites_;
    std::map<std::uint64_t, Region> glyphs_;
};

}  // namespace app
