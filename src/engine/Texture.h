#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Color.h"

namespace eng {

/// An RGBA image made in code: cube skins, character textures, icons. Also used as a UI sprite.
struct Texture {
    std::string name;
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, top row first

    /// A texture of one colour, `size` pixels square.
    static std::shared_ptr<Texture> solid(std::string name, Color c, int size = 4);
};

using Sprite = Texture;

}  // namespace eng
