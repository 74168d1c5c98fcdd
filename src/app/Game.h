#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>

namespace eng {
class Engine;
}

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

/// An engine with the game's build list and settings, not started yet, reading the content of
/// `contentDir` (empty: the content the program finds, see content::ContentDir).
std::unique_ptr<eng::Engine> makeGame(const GameConfig& config, const std::filesystem::path& contentDir = {});

}  // namespace app
