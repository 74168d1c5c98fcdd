#pragma once
#include <filesystem>

#include "content/levels/ContentDir.h"

namespace eng {
class Engine;
}

namespace content {

/// Reads the settings file of the content folder `dir` (ad unit ids, page addresses, ...) into
/// `engine.settings()` and has the level scenes read their files from that folder; false (with
/// one error line) when the file cannot be read.
bool loadSettings(eng::Engine& engine, const std::filesystem::path& dir = ContentDir::find());

}  // namespace content
