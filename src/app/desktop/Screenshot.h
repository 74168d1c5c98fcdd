#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace app {

/// An RGBA picture of a frame, top row first.
struct Screenshot {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;

    /// Reads the current GL draw buffer.
    static Screenshot capture(int width, int height);
    /// Writes a PNG atomically (the file is there whole or not at all); false with `error`
    /// when it could not be written.
    bool writePng(const std::filesystem::path& file, std::string& error) const;
    /// The pixel at (x, y), y from the top; {0,0,0,0} outside.
    std::array<std::uint8_t, 4> at(int x, int y) const;
};

}  // namespace app
