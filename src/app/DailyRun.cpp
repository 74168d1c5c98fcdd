#include "app/DailyRun.h"

#include <cstdio>
#include <cstdlib>
#include <ostream>

#include "app/DailyChallenge.h"
#include "app/DailyRecord.h"
#include "app/DailyStores.h"
#include "app/DailyWatcher.h"
#include "app/LevelFileRun.h"
#include "app/headless/HeadlessRunner.h"
#include "engine/Log.h"

namespace app {

namespace {

DailyRecord::Run runOf(const LevelResult& r) {
    DailyRecord::Run run;
    run.won = r.result == "won";
    run.coins = run.won ? r.coins : 0;
    run.step = r.step == "finish" ? 0 : r.step == "-" ? -1 : std::atoi(r.step.c_str());
    return run;
}

}  // namespace

int runDailyHeadless(std::int64_t day, const std::filesystem::path& dataDir, std::ostream& out) {
    const std::string date = DailyChallenge::text(day);
    const auto daily = DailyChallenge::level(day);
    if (!daily) {
        out << "daily " << date << ": no level of " << DailyChallenge::kSeeds << " seeds was won; no daily today\n";
        return 1;
    }
    std::uint64_t errorLines = 0;
    const LevelResult result = playLevel(daily->level, HeadlessOptions{}, errorLines);
    eng::Log log;
    DailyStores stores(dataDir, log);
    DailyRecord::Kept kept;
    const int banked = stores.keep(day, runOf(result), kept).value_or(0);
    out << "daily " << date << " (level " << DailyChallenge::levelNumber(day) << " of the generator, seeds tried "
        << daily->seedsTried << "): " << result.result << ", coins " << result.coins << ", step " << result.step << "\n"
        << stores.summary(day) << "\n";
    if (banked > 0) out << banked << " coins to the balance\n";
    return result.result == "won" && errorLines == 0 && log.errorCount() == 0 ? 0 : 1;
}

int runDailyWindow(std::int64_t day, const std::filesystem::path& dataDir, DesktopOptions options, bool autoplay) {
    const auto daily = DailyChallenge::level(day);
    if (!daily) {
        std::fprintf(stderr, "towerrider: no daily level for %s\n", DailyChallenge::text(day).c_str());
        return 1;
    }
    eng::Log log;
    DailyStores stores(dataDir, log);
    DailyWatcher watcher(day, stores);
    auto prepare = options.prepare;
    options.prepare = [&](eng::Engine& engine) {
        engine.addWatcher(watcher);
        if (prepare) prepare(engine);
    };
    return runLevelFile(daily->level, options, autoplay);
}

}  // namespace app
