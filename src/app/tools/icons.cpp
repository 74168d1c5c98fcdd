// Writes the game's icons for installing: hicolor/NxN/apps/towerrider.png for every size the
// desktop asks for, and hicolor/scalable/apps/towerrider.svg.
#include <stb_image_write.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/desktop/GameIcon.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: towerrider-icons FOLDER\n", stderr);
        return 2;
    }
    const std::filesystem::path root = std::filesystem::path(argv[1]) / "hicolor";
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        const auto dir = root / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        std::filesystem::create_directories(dir);
        const auto pixels = app::GameIcon::rgba(size);
        if (!stbi_write_png((dir / "towerrider.png").c_str(), size, size, 4, pixels.data(), size * 4)) {
            std::fprintf(stderr, "towerrider-icons: cannot write %s\n", (dir / "towerrider.png").c_str());
            return 1;
        }
    }
    const auto scalable = root / "scalable" / "apps";
    std::filesystem::create_directories(scalable);
    std::ofstream svg(scalable / "towerrider.svg", std::ios::binary);
    if (!(svg << app::GameIcon::svg()).flush()) {
        std::fprintf(stderr, "towerrider-icons: cannot write %s\n", (scalable / "towerrider.svg").c_str());
        return 1;
    }
    return 0;
}
