// The command line of the game.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/headless/HeadlessRunner.h"

namespace {

std::filesystem::path defaultDataDir() {
    if (const char* dir = std::getenv("TOWERRIDER_DATA_DIR"); dir && *dir) return dir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "towerrider";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local/share/towerrider";
    return "towerrider-data";
}

void usage() {
    std::puts("usage: towerrider [--headless] [--frames N] [--seed S] [--data-dir DIR]");
}

}  // namespace

int main(int argc, char** argv) {
    app::HeadlessOptions options;
    options.dataDir = defaultDataDir();
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "%s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--headless") {
        } else if (a == "--frames") {
            options.frames = std::atoi(value().c_str());
        } else if (a == "--seed") {
            options.seed = std::strtoull(value().c_str(), nullptr, 10);
        } else if (a == "--data-dir") {
            options.dataDir = value();
        } else if (a == "--help" || a == "-h") {
            usage();
            return 0;
        } else {
            std::fprintf(stderr, "unknown option %s\n", a.c_str());
            usage();
            return 2;
        }
    }
    return app::runHeadless(options);
}
