#pragma once
#include <filesystem>
#include <iosfwd>
#include <optional>

#include "app/desktop/DesktopRunner.h"
#include "content/levels/LevelData.h"

namespace eng {
class Engine;
}

namespace app {

/// The scene name a level played on its own gets: past every level of the game, so that its
/// progress never mixes with the game's.
inline constexpr int kLevelFileScene = 1000;

/// Reads and checks one level file. Null when it cannot be played, with the checker's
/// "file:line: message" lines written to `errors` (a missing, binary or oversized file too).
std::optional<content::Level> loadLevelFile(const std::filesystem::path& file, std::ostream& errors);

/// Adds `level` to `engine`'s scenes as the level its loading scene opens next.
void addLevelScene(eng::Engine& engine, const content::Level& level);

/// `--level FILE` in a window: the player plays the level (with `autoplay`, the autoplayer does,
/// at the pace of the clock), on a store of its own in memory, as often as they like: Next after
/// a win plays it again. `options` gives the window (its `prepare` runs first, with the autoplayer
/// too); the exit code is runDesktop's.
int runLevelFile(const content::Level& level, DesktopOptions options, bool autoplay);

}  // namespace app
