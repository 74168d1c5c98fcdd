#include "app/Game.h"

#include <optional>

#include "app/DailyGame.h"
#include "app/StoreAside.h"
#include "content/levels/Settings.h"
#include "content/scenes/BuildList.h"
#include "content/scenes/PlayerLevelDoor.h"
#include "engine/DataDir.h"
#include "engine/Engine.h"
#include "engine/FolderLock.h"
#include "engine/SafeFile.h"
#include "game/StoreKeys.h"
#include "game/ui/UserSettings.h"

namespace app {

std::filesystem::path storeFile(const std::filesystem::path& dataDir) { return eng::DataDir(dataDir).storeFile(); }

std::filesystem::path defaultDataDir() { return eng::DataDir::resolve({}); }

std::filesystem::path settingsFile(const std::filesystem::path& dataDir, const eng::DataDir::Env& env) {
    namespace fs = std::filesystem;
    if (dataDir.empty()) return {};
    // The usual folder is the one found without the game's own variable.
    const auto usual = eng::DataDir::resolve(
        {}, [&env](const char* name) { return std::string_view(name) == "TOWERRIDER_DATA_DIR" ? nullptr : env(name); });
    if (dataDir.lexically_normal() != usual) return eng::DataDir(dataDir).settingsFile();
    const char* xdg = env("XDG_CONFIG_HOME");
    if (xdg && *xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg).lexically_normal() / "towerrider/settings.json";
    // The usual data folder is below the home folder; the configuration goes beside it.
    const char* home = env("HOME");
    const fs::path base = home && *home && fs::path(home).is_absolute()
                              ? fs::path(home).lexically_normal()
                              : usual.parent_path().parent_path().parent_path();
    return base / ".config/towerrider/settings.json";
}

bool moveOldSettings(const std::filesystem::path& dataDir, const std::filesystem::path& file, std::string& error) {
    namespace fs = std::filesystem;
    const fs::path old = eng::DataDir(dataDir).settingsFile();
    std::error_code ec;
    if (old == file || fs::exists(file, ec) || !fs::exists(old, ec)) return true;
    eng::Log quiet;
    quiet.setEcho(eng::Log::Level::Off);
    quiet.capture();
    if (!eng::DataDir::ensure(file.parent_path(), quiet)) {
        error = "settings not moved to " + file.string() + ": " + quiet.errors().front();
        return false;
    }
    fs::rename(old, file, ec);
    if (!ec) return true;
    // Another file system: copy, and remove the old one only once the copy is whole.
    std::string text, readError, writeError;
    if (!eng::SafeFile::read(old, 1 << 20, "settings", text, readError) ||
        !eng::SafeFile::write(file, text, writeError)) {
        error = "settings not moved from " + old.string() + " to " + file.string() + ": " +
                (readError.empty() ? writeError : readError);
        return false;
    }
    fs::remove(old, ec);
    return true;
}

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
        {game::keys::kCurrentLevel, 0, content::kLevelCount, std::nullopt},
        {game::keys::kTotalscore, 0, 1'000'000'000, std::nullopt},  // far from overflowing with any reward added
        {game::keys::kSelectedCharactere, 0, 6, 0},
        {game::keys::kSelectedCube, 0, 8, 0},
        {"player", 0, 2, 0},
        {"player1", 0, 2, 0},
        {game::keys::kRingStartScene, content::kFirstLevelIndex, content::kFirstLevelIndex + content::kLevelCount - 1,
         content::kFirstLevelIndex},
        {game::keys::kLevelfailads, 0, 2, 0},
        {game::keys::kLevelCompleteads, 0, 1, 0},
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
    if (const auto settings = settingsFile(config.dataDir); !settings.empty()) {
        if (std::string error; !moveOldSettings(config.dataDir, settings, error)) engine->log().error(error);
        engine->system<game::UserSettings>().open(settings);
    }
    content::registerBuildList(engine->scenes());
    engine->system<DailyGame>().open(config.dataDir);
    // The player's own levels, from the data folder, play on a copy of the campaign's store.
    engine->system<content::PlayerLevelDoor>().dataDir = config.dataDir;
    engine->system<StoreAside>().keepAsideFor(content::kPlayerLevelIndex);
    return engine;
}

}  // namespace app
