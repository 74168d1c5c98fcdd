#pragma once
#include <cstdint>
#include <filesystem>
#include <iosfwd>

#include "app/desktop/DesktopRunner.h"

namespace app {

/// `--daily [YYYY-MM-DD]` without a window: the autoplayer plays the day's level (today's in
/// UTC when no date is given) on a store of its own, and prints how it went. With a data folder
/// the run counts as the day's: its best and the streak are kept in the daily record, and the
/// day's first win's coins go to the campaign's balance (nothing else of the campaign changes).
int runDailyHeadless(std::int64_t day, const std::filesystem::path& dataDir, std::ostream& out);

/// `--daily [YYYY-MM-DD]` in a window: the player plays the day's level (with `autoplay`, the
/// autoplayer does) on a store of its own, as often as they like; each run that ends is kept as
/// the headless one is, and the level shows the day's best and the streak.
int runDailyWindow(std::int64_t day, const std::filesystem::path& dataDir, DesktopOptions options, bool autoplay);

}  // namespace app
