#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "content/editor/DifficultyCurve.h"

namespace app {

/// Everything the command line can ask for.
struct CommandLine {
    enum class Mode { Play, Headless, CheckLevels, GenerateLevels, Edit, DifficultyReport, Help, Version };
    Mode mode = Mode::Play;

    // The window.
    int width = 540, height = 960;
    bool fullscreen = false;
    std::filesystem::path screenshot;
    float sensitivity = 1;
    bool mute = false;
    bool showFps = false;

    // Every mode.
    std::optional<int> frames;
    std::filesystem::path dataDir;
    std::filesystem::path contentDir;
    std::uint64_t seed = 1;

    // Headless runs.
    std::string levels;
    int runs = 1;
    bool fresh = false;
    /// Level files for --check-levels (none: every shipped level); the folder for --generate-levels;
    /// the level to edit for --edit (none: a new one among the player's levels); the levels of
    /// --difficulty-report (none: the campaign).
    std::vector<std::string> files;

    /// The difficulty report: the player's skill, the processes that play, where it goes.
    float skill = content::DifficultyCurve::kSkill;
    int jobs = 0;
    std::filesystem::path out;

    /// A recorded level run to play again (--replay).
    std::filesystem::path replay;
    /// One level file to play on its own (--level), by the player or, with `autoplay`, by the
    /// autoplayer.
    std::filesystem::path level;
    bool autoplay = false;
    /// The daily challenge (--daily), of `dailyDate` ("YYYY-MM-DD"; empty: today in UTC).
    bool daily = false;
    std::string dailyDate;
    /// The options given, in order (so the player's settings fill in the rest).
    std::vector<std::string> given;
    bool has(const std::string& option) const;

    /// Reads the arguments after the program name; on a mistake `error` says what is wrong.
    static CommandLine parse(const std::vector<std::string>& args, std::string& error);
    static std::string usage();
    /// "towerrider VERSION".
    static std::string version();
};

}  // namespace app
