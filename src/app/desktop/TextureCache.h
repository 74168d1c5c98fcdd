#pragma once
#include <cstdint>
#include <map>
#include <memory>

namespace eng {
struct Texture;
}

namespace app {

/// GL copies of the engine's textures, made on first use. A texture whose pixels change is
/// uploaded again (checked at most once a frame); the copy of a texture that is gone is freed.
class TextureCache {
public:
    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The GL texture for `texture`; a plain white one for none.
    unsigned get(const std::shared_ptr<eng::Texture>& texture);
    unsigned white() const { return white_; }
    /// Starts a new frame: frees copies of textures that no longer exist.
    void beginFrame();

private:
    struct Entry {
        std::weak_ptr<eng::Texture> source;
        unsigned id = 0;
        int width = 0, height = 0;
        std::uint64_t hash = 0;
        std::uint64_t checked = 0;
    };
    std::map<const eng::Texture*, Entry> entries_;
    unsigned white_ = 0;
    std::uint64_t frame_ = 1;
};

}  // namespace app
