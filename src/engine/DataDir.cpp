/*
 * Picks the folder for the game's data, creates it, and builds the paths of numbered files inside
 * it. resolve only computes a path and reports failure as an empty one; ensure turns that empty
 * path into an error line, so the result can be passed straight on. The file-name methods just
 * join strings under dir_ and never touch the disk.
 */
#include "DataDir.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "Log.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

const char* nonEmpty(const char* value) { return value && *value ? value : nullptr; }

// Purely textual clean-up: from /srv, saves/../data becomes /srv/data, with no symlink followed.
// If the current folder cannot be read, the path stays relative.
fs::path absoluteOf(const fs::path& p) {
    std::error_code ec;
    fs::path abs = fs::absolute(p, ec);
    return (ec ? p : abs).lexically_normal();
}

}  // namespace

fs::path DataDir::resolve(std::string_view chosen, const Env& env) {
    if (!chosen.empty()) return absoluteOf(fs::path(chosen));
    if (const char* dir = nonEmpty(env("TOWERRIDER_DATA_DIR"))) return absoluteOf(dir);
    if (const char* xdg = nonEmpty(env("XDG_DATA_HOME")); xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg).lexically_normal() / "towerrider";
    const char* home = nonEmpty(env("HOME"));
    if (!home) {
        // No HOME in the environment (a bare service account): the password database knows it.
        if (const passwd* pw = ::getpwuid(::getuid())) home = nonEmpty(pw->pw_dir);
    }
    if (!home || !fs::path(home).is_absolute()) return {};
    return fs::path(home).lexically_normal() / ".local" / "share" / "towerrider";
}

bool DataDir::ensure(const fs::path& dir, Log& log) {
    if (dir.empty()) {
        log.error("no data folder: set HOME, TOWERRIDER_DATA_DIR or --data-dir");
        return false;
    }
    // Make the missing folders from the top down, each private to the player.
    fs::path built;
    for (const auto& part : dir) {
        built /= part;
        struct stat st {};
        // What exists keeps its mode. A plain file passes here too, and fails at the next mkdir or
        // at the check after the loop.
        if (::stat(built.c_str(), &st) == 0) continue;
        // EEXIST means the entry appeared after the stat.
        if (::mkdir(built.c_str(), 0700) != 0 && errno != EEXIST) {
            log.error("data folder " + dir.string() + " cannot be made: " + built.string() + ": " +
                      std::strerror(errno));
            return false;
        }
        ::chmod(built.c_str(), 0700);  // exactly 0700, whatever the umask
    }
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        log.error("data folder " + dir.string() + " is not a folder");
        return false;
    }
    // Creating files in a folder needs search permission as well as write.
    if (::access(dir.c_str(), W_OK | X_OK) != 0) {
        log.error("data folder " + dir.string() + " is not writable: " + std::strerror(errno));
        return false;
    }
    return true;
}

fs::path DataDir::replayFile(unsigned level) const {
    return dir_ / kReplayFolder / ("level-" + std::to_string(level) + ".replay");
}

fs::path DataDir::screenshotFile(unsigned number) const {
    std::string digits = std::to_string(number);
    // 7 becomes 0007 and 12345 stays whole; the test keeps the unsigned 4 - size from wrapping.
    if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
    return dir_ / kScreenshotFolder / ("shot-" + digits + ".png");
}

}  // namespace eng
