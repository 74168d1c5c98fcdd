#pragma once
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string_view>

namespace eng {

class Log;

/// The folder where the game keeps everything it writes: the progress store, the analytics
/// log (beside the store), replays and screenshots. Every file in it has a name fixed here, so
/// no outside input ever chooses a file name; only the folder itself is the player's choice.
class DataDir {
public:
    /// Reads one environment variable; null when it is not set.
    using Env = std::function<const char*(const char*)>;

    static constexpr const char* kStoreFile = "progress.json";
    static constexpr const char* kSettingsFile = "settings.json";
    static constexpr const char* kReplayFolder = "replays";
    static constexpr const char* kScreenshotFolder = "screenshots";

    /// Where the data lives: `chosen` (the --data-dir option) when not empty, else
    /// $TOWERRIDER_DATA_DIR, else $XDG_DATA_HOME/towerrider (only an absolute XDG_DATA_HOME
    /// counts, as the XDG rules say), else $HOME/.local/share/towerrider. A relative choice is
    /// taken from the current folder. Empty when there is no home to fall back on.
    static std::filesystem::path resolve(std::string_view chosen, const Env& env = std::getenv);

    /// Makes `dir` and any missing parents with mode 0700. True when it is then a folder the
    /// game can write in; otherwise false with one error line.
    static bool ensure(const std::filesystem::path& dir, Log& log);

    explicit DataDir(std::filesystem::path dir) : dir_(std::move(dir)) {}

    const std::filesystem::path& path() const { return dir_; }
    std::filesystem::path storeFile() const { return dir_ / kStoreFile; }
    /// The player's own settings (volume, window, palette ...).
    std::filesystem::path settingsFile() const { return dir_ / kSettingsFile; }
    /// replays/level-N.replay: the last run of level N.
    std::filesystem::path replayFile(unsigned level) const;
    /// screenshots/shot-NNNN.png (at least four digits).
    std::filesystem::path screenshotFile(unsigned number) const;

private:
    std::filesystem::path dir_;
};

}  // namespace eng
