/*
 * Builds square textures filled with one colour.
 */
#include "Texture.h"

namespace eng {

std::shared_ptr<Texture> Texture::solid(std::string name, Color c, int size) {
    auto t = std::make_shared<Texture>();
    t->name = std::move(name);
    t->width = t->height = size;
    t->rgba.resize(static_cast<std::size_t>(size) * size * 4);
    // Clamps to 0..1 and rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128, and 1.2 gives
    // 255.
    auto byte = [](float v) { return static_cast<std::uint8_t>(v <= 0 ? 0 : v >= 1 ? 255 : v * 255.0f + 0.5f); };
    for (std::size_t i = 0; i < t->rgba.size(); i += 4) {
        t->rgba[i] = byte(c.r);
        t->rgba[i + 1] = byte(c.g);
        t->rgba[i + 2] = byte(c.b);
        t->rgba[i + 3] = byte(c.a);
    }
    return t;
}

}  // namespace eng
