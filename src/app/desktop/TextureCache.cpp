#include "app/desktop/TextureCache.h"

#include "app/desktop/Gl.h"
#include "engine/Hash.h"
#include "engine/Texture.h"

namespace app {

namespace {

void upload(unsigned id, int w, int h, const std::uint8_t* rgba) {
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace

TextureCache::TextureCache() {
    const std::uint8_t px[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    upload(white_, 1, 1, px);
}

TextureCache::~TextureCache() {
    for (auto& [key, e] : entries_) glDeleteTextures(1, &e.id);
    glDeleteTextures(1, &white_);
}

void TextureCache::beginFrame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.source.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

unsigned TextureCache::get(const std::shared_ptr<eng::Texture>& texture) {
    const eng::Texture* t = texture.get();
    if (!t || t->width <= 0 || t->height <= 0 || t->rgba.size() < static_cast<std::size_t>(t->width) * t->height * 4)
        return white_;
    Entry& e = entries_[t];
    if (e.source.lock() != texture) e = Entry{texture, e.id};  // a new texture at a reused address
    if (e.checked == frame_) return e.id;
    e.checked = frame_;
    std::uint64_t h = eng::fnv1a(t->rgba.data(), t->rgba.size());
    if (e.id == 0) glGenTextures(1, &e.id);
    if (h != e.hash || e.width != t->width || e.height != t->height) {
        upload(e.id, t->width, t->height, t->rgba.data());
        e.width = t->width;
        e.height = t->height;
        e.hash = h;
    }
    return e.id;
}

}  // namespace app
