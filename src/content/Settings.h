#pragma once
#include <filesystem>

namespace eng {
class Engine;
}

namespace content {

/// The game's settings file (ad unit ids, page addresses, ...).
std::filesystem::path settingsFile();

/// Reads the settings file into `engine.settings()`; false (with one error line) when it cannot be read.
bool loadSettings(eng::Engine& engine);

}  // namespace content
