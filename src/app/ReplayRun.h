#pragma once
#include <filesystem>
#include <iosfwd>

namespace app {

/// `--replay FILE`: plays a recorded level run again, in a window when `window` is true and
/// one opens (headless otherwise), with an in-memory store so the player's progress is never
/// touched. Prints the run's report lines, then whether they are the recorded ones. Returns
/// 0 when they are, 1 when the playback went another way, 2 for a file that is rejected.
int runReplay(const std::filesystem::path& file, bool window);
int runReplay(const std::filesystem::path& file, bool window, std::ostream& out);

}  // namespace app
