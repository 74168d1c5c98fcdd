#pragma once
#include <filesystem>
#include <string>

#include "content/levels/LevelData.h"

namespace content {

/// Writes levels in the file format `LevelLoader` reads, in one canonical form: the top keys,
/// then one line per track piece and per object, keys in a fixed order, a key left out where it
/// holds its default, numbers in the shortest form that reads back the same. Reading a file in
/// that form (rows as written) and writing it again gives the same bytes.
class LevelWriter {
public:
    static std::string text(const Level& level);
    /// Writes the file safely (a crash leaves the old file or the new one, the old one kept as
    /// NAME.bak). False with `error` set when it could not.
    static bool save(const Level& level, const std::filesystem::path& path, std::string& error);
};

}  // namespace content
