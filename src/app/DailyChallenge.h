#pragma once
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "content/levels/LevelData.h"

namespace app {

/// The daily challenge: one level a day, the same for every player, made by the level generator
/// from a seed derived from the date in UTC. A day's level keeps the rules of the shipped levels
/// and the autoplayer wins it; a seed whose level fails either gives way to the next one.
///
/// Days are counted from 1970-01-01 and kept between `kFirstDay` and `kLastDay`: a clock far in
/// the past or the future still gives a day to play.
class DailyChallenge {
public:
    /// 2020-01-01 and 9999-12-31.
    static constexpr std::int64_t kFirstDay = 18262, kLastDay = 2932896;
    /// Seeds tried for one day before the day has no level (never seen: a day's first seed
    /// almost always gives a level that is won).
    static constexpr int kSeeds = 40;

    struct Daily {
        std::int64_t day = 0;
        int seedsTried = 1;  ///< 1: the day's own seed was good
        std::string text;    ///< the level file's text
        content::Level level;
    };

    /// The day it is at `now` in UTC.
    static std::int64_t today(std::chrono::system_clock::time_point now = std::chrono::system_clock::now());
    /// "YYYY-MM-DD" as a day; none when it is not a date of the calendar within the range.
    static std::optional<std::int64_t> parse(std::string_view date);
    /// The day as "YYYY-MM-DD".
    static std::string text(std::int64_t day);
    /// The generator's seed for `day`, and the ones after it (`attempt` 1, 2 …).
    static std::uint64_t seed(std::int64_t day, int attempt = 0);
    /// The generator's level number for `day`: the week goes from easier to harder days.
    static int levelNumber(std::int64_t day);
    /// The day's level; none when no seed of `kSeeds` gave one the autoplayer wins.
    static std::optional<Daily> level(std::int64_t day);
};

}  // namespace app
