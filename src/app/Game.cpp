#include "app/Game.h"

#include <optional>

#include "content/BuildList.h"
#include "content/Settings.h"
#include "engine/DataDir.h"
#include "engine/Engine.h"
#include "engine/FolderLock.h"
#include "game/ui/UserSettings.h"

namespace app {

std::filesystem::path storeFile(const std::filesystem::path& dataDir) { return eng::DataDir(dataDir).storeFile(); }

std::filesystem::path defaultDataDir() { return eng::DataDir::resolve({}); }

bool lockDataDir(const std::filesystem::path& dir, eng::FolderLock& lock, std::string& error) {
    eng::Log quiet;
    quiet.setEcho(eng::Log::Level::Off);
    return !eng::DataDir::ensure(dir, quiet) || lock.take(dir, error);
}

void clampStoredValues(eng::PrefStore& prefs) {
    // What the game's steps can work with; a damaged or hand-edited value outside would end
    // a level's start-up, overflow a sum or load a scene that does not exist.
    struct Range {
        const char* key;
        std::int32_t lowest, highest;
        std::optional<std::int32_t> instead;  // none: the nearer end
    };
    // Amounts keep as much as they can; a damaged choice or counter goes back to its default.
    static const Range kRanges[] = {
        {"current_level", 0, content::kLevelCount, std::nullopt},
        {"Totalscore", 0, 1'000'000'000, std::nullopt},  // far from overflowing with any reward added
        {"SelectedCharactere", 0, 6, 0},
        {"SelectedCube", 0, 8, 0},
        {"player", 0, 2, 0},
        {"player1", 0, 2, 0},
        {"LEVEL - ", content::kFirstLevelIndex, content::kFirstLevelIndex + content::kLevelCount - 1,
         content::kFirstLevelIndex},
        {"Levelfailads", 0, 2, 0},
        {"LevelCompleteads", 0, 1, 0},
    };
    for (const Range& r : kRanges) prefs.clampInt(r.key, r.lowest, r.highest, r.instead);
}

std::unique_ptr<eng::Engine> makeGame(const GameConfig& config, const std::filesystem::path& contentDir) {
    eng::EngineConfig ec;
    ec.seed = config.seed;
    // The store makes its folder (private to the player); one that cannot be made is its error line.
    if (!config.dataDir.empty()) ec.storeFile = storeFile(config.dataDir);
    auto engine = std::make_unique<eng::Engine>(ec);
    clampStoredValues(engine->prefs());
    content::loadSettings(*engine, contentDir.empty() ? content::ContentDir::find() : contentDir);
    if (!config.dataDir.empty()) engine->system<game::UserSettings>().open(eng::DataDir(config.dataDir).settingsFile());
    content::registerBuildList(engine->scenes());
    return engine;
}

}  // namespace app
