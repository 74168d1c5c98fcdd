#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/DataDir.h"

namespace eng {
class Engine;
class PrefStore;
class FolderLock;
}  // namespace eng

namespace app {

/// What every way of running the game shares: where progress is kept and the random seed.
struct GameConfig {
    /// Folder of the progress store; empty keeps progress in memory only.
    std::filesystem::path dataDir;
    std::uint64_t seed = 1;
};

/// The progress store's file inside the data folder.
std::filesystem::path storeFile(const std::filesystem::path& dataDir);
/// The data folder when none is given: $TOWERRIDER_DATA_DIR, else $XDG_DATA_HOME/towerrider,
/// else ~/.local/share/towerrider (see eng::DataDir); empty when there is no home.
std::filesystem::path defaultDataDir();

/// The player's own settings file for the data folder `dataDir`. The player's usual folder
/// (the XDG one) has its settings in $XDG_CONFIG_HOME/towerrider/settings.json (else
/// ~/.config/towerrider/settings.json); a folder chosen with --data-dir or $TOWERRIDER_DATA_DIR
/// keeps them inside, so that it stays whole on its own. Empty when `dataDir` is.
std::filesystem::path settingsFile(const std::filesystem::path& dataDir, const eng::DataDir::Env& env = std::getenv);

/// Moves a settings file that an older version kept in the data folder to `file`, once: only
/// when `file` does not exist yet, and the old file goes only when the new one holds it all.
/// False (with `error`) when it was there to move and could not be.
bool moveOldSettings(const std::filesystem::path& dataDir, const std::filesystem::path& file, std::string& error);

/// Locks the data folder for this game. False (with `error` for the player) only when the
/// folder exists and another game holds it; a folder that cannot be made is the store's to
/// report when it tries to save.
bool lockDataDir(const std::filesystem::path& dir, eng::FolderLock& lock, std::string& error);

/// Brings every stored value the game reads into the range its steps can work with (one
/// error line for each that was outside).
void clampStoredValues(eng::PrefStore& prefs);

/// An engine with the game's build list and settings, not started yet, reading the content of
/// `contentDir` (empty: the content the program finds, see content::ContentDir). The store's
/// values are clamped as `clampStoredValues` says.
std::unique_ptr<eng::Engine> makeGame(const GameConfig& config, const std::filesystem::path& contentDir = {});

}  // namespace app
