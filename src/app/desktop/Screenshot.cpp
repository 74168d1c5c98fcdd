#include "app/desktop/Screenshot.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>

#include "engine/SafeFile.h"

namespace app {

Screenshot Screenshot::capture(int width, int height) {
    Screenshot s;
    if (width <= 0 || height <= 0) return s;
    s.width = width;
    s.height = height;
    std::vector<std::uint8_t> raw(static_cast<std::size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    // GL reads bottom row first.
    s.rgba.resize(raw.size());
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // The last row read becomes the first: with height 3, y = 0 copies GL row 2 and y = 2 copies
    // GL row 0.
    for (int y = 0; y < height; ++y)
        std::copy_n(raw.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(height - 1 - y)), row,
                    s.rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)));
    // Blending can leave a low alpha in the framebuffer, which would make the saved picture
    // see-through.
    for (std::size_t i = 3; i < s.rgba.size(); i += 4) s.rgba[i] = 255;
    return s;
}

bool Screenshot::writePng(const std::filesystem::path& file, std::string& error) const {
    if (width <= 0 || height <= 0) {
        error = "nothing was drawn";
        return false;
    }
    // Encoded in memory, then written whole: a full disk leaves no cut-off picture behind.
    std::string png;
    auto append = [](void* to, void* data, int size) {
        static_cast<std::string*>(to)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
    };
    if (stbi_write_png_to_func(append, &png, width, height, 4, rgba.data(), width * 4) == 0) {
        error = "the picture could not be encoded";
        return false;
    }
    eng::SafeFile::WriteOptions whole;
    whole.backup = false;
    return eng::SafeFile::write(file, png, error, whole);
}

std::array<std::uint8_t, 4> Screenshot::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    auto i = (static_cast<std::size_t>(y) * width + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

}  // namespace app
