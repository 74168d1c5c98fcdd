#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

/// Reading and writing the game's own files so that neither a crash nor a bad file can hurt:
/// the progress store, the settings file and the replays use it.
class SafeFile {
public:
    /// Reads a regular file of at most `limit` bytes. Anything else (a folder, a pipe, a
    /// device) is refused without blocking on it. `kind` names the file in the size error
    /// ("file is N bytes, far over any KIND").
    static bool read(const std::filesystem::path& path, std::size_t limit, std::string_view kind, std::string& out,
                     std::string& error);
    /// Writes `text` to `path` so that a crash at any moment leaves either the old or the new
    /// file under `path`: NAME.tmp-PID (one per process, so two games on one folder cannot mix
    /// their files), every write checked, fsync, the old file kept as NAME.bak (a hard link, so
    /// NAME never disappears), rename over NAME, fsync the folder. Temporary files left by
    /// writers that died are removed.
    static bool write(const std::filesystem::path& path, const std::string& text, std::string& error);
};

}  // namespace eng
