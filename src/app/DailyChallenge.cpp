#include "app/DailyChallenge.h"

#include <algorithm>
#include <cstdio>

#include "app/headless/HeadlessRunner.h"
#include "content/levels/LevelCheck.h"
#include "content/levels/LevelGenerator.h"
#include "content/levels/LevelLoader.h"
#include "engine/Hash.h"
#include "game/SavedStatics.h"

namespace app {

namespace {

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar, and back (the civil
// calendar's algorithms, in whole numbers: no time zone and no library clock range involved).
std::int64_t daysFrom(std::int64_t y, int m, int d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * static_cast<unsigned>(m > 2 ? m - 3 : m + 9) + 2) / 5 + static_cast<unsigned>(d) - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Date {
    std::int64_t y;
    int m, d;
};

Date dateOf(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const auto d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const auto m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2), m, d};
}

}  // namespace

std::int64_t DailyChallenge::today(std::chrono::system_clock::time_point now) {
    // Whole seconds first: a time point far out must not overflow on its way to days.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
    const std::int64_t day = seconds / 86400 - (seconds % 86400 < 0);
    return std::clamp(day, kFirstDay, kLastDay);
}

std::optional<std::int64_t> DailyChallenge::parse(std::string_view date) {
    int y = 0, m = 0, d = 0, used = 0;
    const std::string text(date.substr(0, 16));
    if (date.size() != 10 || std::sscanf(text.c_str(), "%4d-%2d-%2d%n", &y, &m, &d, &used) != 3 || used != 10)
        return std::nullopt;
    if (m < 1 || m > 12 || d < 1 || d > 31) return std::nullopt;
    const std::int64_t day = daysFrom(y, m, d);
    // 2023-02-30 comes back as another date: not a day of the calendar.
    const Date back = dateOf(day);
    if (back.y != y || back.m != m || back.d != d || day < kFirstDay || day > kLastDay) return std::nullopt;
    return day;
}

std::string DailyChallenge::text(std::int64_t day) {
    const Date date = dateOf(day);
    char buf[24];
    std::snprintf(buf, sizeof buf, "%04lld-%02d-%02d", static_cast<long long>(date.y), date.m, date.d);
    return buf;
}

std::uint64_t DailyChallenge::seed(std::int64_t day, int attempt) {
    // From the date's text, so the seed of a day never hangs on how days are counted.
    return eng::fnv1a("daily " + text(day) + " " + std::to_string(attempt));
}

int DailyChallenge::levelNumber(std::int64_t day) {
    // 1970-01-05 was a Monday: Monday is level 4, Sunday level 16.
    const std::int64_t weekday = ((day - 4) % 7 + 7) % 7;
    return 4 + static_cast<int>(weekday) * 2;
}

std::optional<DailyChallenge::Daily> DailyChallenge::level(std::int64_t day) {
    for (int attempt = 0; attempt < kSeeds; ++attempt) {
        Daily daily;
        daily.day = day;
        daily.seedsTried = attempt + 1;
        daily.text = content::LevelGenerator::generate(levelNumber(day), seed(day, attempt));
        content::LevelLoad load = content::LevelLoader::parse(daily.text, "daily-" + text(day) + ".json");
        if (!load.ok() || !content::LevelCheck::check(*load.level).empty()) continue;
        // The autoplayer tries the level as on its own; a game running meanwhile keeps its own.
        std::uint64_t errorLines = 0;
        const LevelResult result = [&] {
            const game::SavedStatics aside;
            return playLevel(*load.level, HeadlessOptions{}, errorLines);
        }();
        if (result.result != "won" || errorLines != 0) continue;
        daily.level = std::move(*load.level);
        return daily;
    }
    return std::nullopt;
}

}  // namespace app
