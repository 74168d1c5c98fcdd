#pragma once
#include <filesystem>
#include <iosfwd>

namespace app {

/// `--replay FILE`: plays a recorded level run again, in a window when `window` is true (else
/// headless), with an in-memory store so the player's progress is never touched, on the levels
/// of `contentDir` (empty: the content the program finds). Prints the run's report lines, then
/// whether they are the recorded ones. Returns 0 when they are, 1 when the playback went
/// another way or no window opened, 2 for a file that is rejected.
int runReplay(const std::filesystem::path& file, bool window, const std::filesystem::path& contentDir);
int runReplay(const std::filesystem::path& file, bool window, std::ostream& out,
              const std::filesystem::path& contentDir = {});

}  // namespace app
