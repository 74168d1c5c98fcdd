#pragma once
#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

/// Reading and writing the game's own files so that neither a crash nor a bad file can hurt:
/// the progress store, the settings file and the replays use it.
class SafeFile {
public:
    /// Whether a symbolic link at the file's own name is followed. Files in the data folder
    /// refuse them (nothing planted there may point the game at another file); files the
    /// player names on the command line and the installed content follow them.
    enum class Links { Follow, Refuse };

    /// Reads a regular file of at most `limit` bytes. Anything else (a folder, a pipe, a
    /// device) is refused without blocking on it. `kind` names the file in the size error
    /// ("file is N bytes, far over any KIND"). When the file could not be opened or read (as
    /// opposed to being too big or not a file), `osError` gets the system's error number.
    static bool read(const std::filesystem::path& path, std::size_t limit, std::string_view kind, std::string& out,
                     std::string& error, Links links = Links::Follow, int* osError = nullptr);

    struct WriteOptions {
        /// Keep the file being replaced as NAME.bak.
        bool backup = true;
        /// Makes the backup's hard link; where the file system has none the backup is copied.
        int (*link)(const char*, const char*) = ::link;
    };
    /// Writes `text` to `path` so that a crash at any moment leaves either the old or the new
    /// file under `path`: NAME.tmp-PID (one per process, so two games on one folder cannot mix
    /// their files), every write checked, fsync, the old file kept as NAME.bak (a hard link, so
    /// NAME never disappears, or a copy where links fail; either is put in place by a rename,
    /// so a backup is always there), rename over NAME, fsync the folder. Temporary files left
    /// by writers that died are removed.
    static bool write(const std::filesystem::path& path, const std::string& text, std::string& error,
                      const WriteOptions& options);
    static bool write(const std::filesystem::path& path, const std::string& text, std::string& error) {
        return write(path, text, error, WriteOptions{});
    }

    /// A name beside `file` for keeping a damaged file aside, one that does not exist yet:
    /// NAME.corrupt-TIME, then NAME.corrupt-TIME-2 ...
    static std::filesystem::path asideName(const std::filesystem::path& file);
};

}  // namespace eng
