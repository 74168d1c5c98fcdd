#pragma once
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace content {

/// The folder of the game's shipped content: `levels/N.json` and `settings.json`. Nothing in
/// the program names it at build time, so a build can be moved and an install can live under
/// any prefix.
class ContentDir {
public:
    /// Reads one environment variable; null when it is not set.
    using Env = std::function<const char*(const char*)>;

    static constexpr const char* kSettingsFile = "settings.json";
    static constexpr const char* kLevelFolder = "levels";
    /// The content folder: `chosen` (--content-dir) when not empty, else
    /// $TOWERRIDER_CONTENT_DIR, else PREFIX/share/towerrider for a program installed in
    /// PREFIX/bin, else, for a program inside a build folder, the content of the source
    /// tree that folder was configured from. When none holds content, the installed place is
    /// given, so that the error names where the game looked.
    static std::filesystem::path find(std::string_view chosen = {}, const Env& env = std::getenv,
                                      const std::filesystem::path& program = runningProgram());

    /// Empty when `dir` holds the settings file and every level file, all readable; otherwise
    /// one line that names the folder and says what is wrong with it.
    static std::string problem(const std::filesystem::path& dir);

    /// The path of the running program (empty when the system does not tell).
    static std::filesystem::path runningProgram();
};

}  // namespace content
