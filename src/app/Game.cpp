#include "app/Game.h"

#include <cstdlib>
#include <system_error>

#include "content/BuildList.h"
#include "content/Settings.h"
#include "engine/Engine.h"

namespace app {

std::filesystem::path storeFile(const std::filesystem::path& dataDir) { return dataDir / "progress.json"; }

std::filesystem::path defaultDataDir() {
    if (const char* dir = std::getenv("TOWERRIDER_DATA_DIR"); dir && *dir) return dir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "towerrider";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local/share/towerrider";
    return "towerrider-data";
}

std::unique_ptr<eng::Engine> makeGame(const GameConfig& config) {
    eng::EngineConfig ec;
    ec.seed = config.seed;
    if (!config.dataDir.empty()) {
        std::error_code ignored;  // a folder that cannot be made shows up as the store's own error line
        std::filesystem::create_directories(config.dataDir, ignored);
        ec.storeFile = storeFile(config.dataDir);
    }
    auto engine = std::make_unique<eng::Engine>(ec);
    content::loadSettings(*engine);
    content::registerBuildList(engine->scenes());
    return engine;
}

}  // namespace app
