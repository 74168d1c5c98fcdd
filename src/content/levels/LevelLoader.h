#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/levels/LevelData.h"

namespace content {

/// A problem in a level file, reported as "file:line: message".
struct LevelError {
    std::string file;
    int line = 0;
    std::string message;

    std::string text() const;
};

/// What reading a level file gave: the level when it could be read, and every error found.
struct LevelLoad {
    std::optional<Level> level;
    std::vector<LevelError> errors;
    /// Read with rows as written, a file with errors past its syntax still gives what could be
    /// read of it (objects with errors left out), so that an editor can open it.
    std::optional<Level> partial;

    bool ok() const { return level.has_value() && errors.empty(); }
};

/// Reads level files (JSON, see content/levels/README.md) into `Level`s. Syntax, types, names
/// and sane ranges are checked here; the track rules are `LevelCheck`'s. Any input gives errors,
/// never a crash: sizes, nesting and counts are bounded before anything is built.
class LevelLoader {
public:
    static constexpr std::size_t kMaxFileBytes = 256 * 1024;
    static constexpr int kMaxDepth = 16;
    static constexpr std::size_t kMaxObjects = 4000;
    static constexpr std::size_t kMaxPieces = 16;

    /// Whether rows of cubes and coins come back laid out, one object per copy (as the game
    /// plays them), or as the file gives them (for tools that write the file again).
    enum class Rows { LaidOut, AsWritten };

    /// Reads and parses one file; `file` in the errors is the path as given.
    static LevelLoad loadFile(const std::filesystem::path& path, Rows rows = Rows::LaidOut);
    /// Parses level text; `file` names it in the errors.
    static LevelLoad parse(std::string_view text, const std::string& file, Rows rows = Rows::LaidOut);
};

}  // namespace content
