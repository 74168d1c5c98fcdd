#include "content/levels/ContentDir.h"

#include <fstream>
#include <string>
#include <system_error>

#include "content/scenes/BuildList.h"
#include "engine/Log.h"
#include "engine/Settings.h"

namespace content {

namespace fs = std::filesystem;

namespace {

bool holdsContent(const fs::path& dir) {
    std::error_code ec;
    return fs::is_regular_file(dir / ContentDir::kSettingsFile, ec) &&
           fs::is_directory(dir / ContentDir::kLevelFolder, ec);
}

// The source tree a build folder was configured from: the build folder is the nearest folder
// above the program with a CMake cache, and the cache names the source tree.
fs::path sourceContent(const fs::path& program) {
    constexpr int kMaxDepth = 6;  // build/<preset>/tests/<area>/program at the deepest
    const std::string key = "towerrider_SOURCE_DIR:STATIC=";
    fs::path dir = program.parent_path();
    for (int i = 0; i < kMaxDepth && !dir.empty(); ++i, dir = dir.parent_path()) {
        std::ifstream cache(dir / "CMakeCache.txt");
        for (std::string line; cache && std::getline(cache, line);)
            if (line.starts_with(key)) return fs::path(line.substr(key.size())) / "content";
        if (dir == dir.root_path()) break;
    }
    return {};
}

bool readable(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return in && in.peek() != std::ifstream::traits_type::eof();
}

}  // namespace

fs::path ContentDir::runningProgram() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : self;
}

fs::path ContentDir::find(std::string_view chosen, const Env& env, const fs::path& program) {
    std::error_code ec;
    if (!chosen.empty()) return fs::absolute(fs::path(chosen), ec).lexically_normal();
    if (const char* dir = env("TOWERRIDER_CONTENT_DIR"); dir && *dir)
        return fs::absolute(fs::path(dir), ec).lexically_normal();
    // The same path as the install rules lay out, relative to the program's own folder.
    const fs::path installed = (program.parent_path() / TR_CONTENT_FROM_PROGRAM).lexically_normal();
    if (program.empty() || holdsContent(installed)) return installed;
    if (fs::path source = sourceContent(program); !source.empty() && holdsContent(source)) return source;
    return installed;
}

std::string ContentDir::problem(const fs::path& dir) {
    const std::string where = "game content folder " + dir.string();
    std::error_code ec;
    if (!fs::exists(dir, ec)) return where + " is missing (--content-dir or TOWERRIDER_CONTENT_DIR names another)";
    if (!fs::is_directory(dir, ec)) return where + " is not a folder";
    const fs::path settings = dir / kSettingsFile;
    if (!fs::exists(settings, ec)) return where + " holds no " + kSettingsFile;
    eng::Log log;
    log.setEcho(eng::Log::Level::Off);
    eng::Settings values;
    if (!values.load(settings, log))
        return where + ": " + kSettingsFile + " is broken (not a JSON object) or unreadable";
    for (int n = 1; n <= kLevelCount; ++n) {
        const fs::path level = dir / kLevelFolder / (std::to_string(n) + ".json");
        if (!readable(level))
            return where + ": " + (fs::path(kLevelFolder) / level.filename()).string() +
                   (fs::exists(level, ec) ? " is empty or unreadable" : " is missing");
    }
    return {};
}

}  // namespace content
