#include "app/Game.h"

#include "content/BuildList.h"
#include "content/Settings.h"
#include "engine/DataDir.h"
#include "engine/Engine.h"
#include "game/ui/UserSettings.h"

namespace app {

std::filesystem::path storeFile(const std::filesystem::path& dataDir) { return eng::DataDir(dataDir).storeFile(); }

std::filesystem::path defaultDataDir() { return eng::DataDir::resolve({}); }

std::unique_ptr<eng::Engine> makeGame(const GameConfig& config, const std::filesystem::path& contentDir) {
    eng::EngineConfig ec;
    ec.seed = config.seed;
    // The store makes its folder (private to the player); one that cannot be made is its error line.
    if (!config.dataDir.empty()) ec.storeFile = storeFile(config.dataDir);
    auto engine = std::make_unique<eng::Engine>(ec);
    content::loadSettings(*engine, contentDir.empty() ? content::ContentDir::find() : contentDir);
    if (!config.dataDir.empty()) engine->system<game::UserSettings>().open(eng::DataDir(config.dataDir).settingsFile());
    content::registerBuildList(engine->scenes());
    return engine;
}

}  // namespace app
