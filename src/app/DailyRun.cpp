#include "app/DailyRun.h"

#include <cstdio>
#include <cstdlib>
#include <ostream>

#include "app/DailyChallenge.h"
#include "app/DailyRecord.h"
#include "app/Game.h"
#include "app/LevelFileRun.h"
#include "app/headless/HeadlessRunner.h"
#include "app/replay/RunReport.h"
#include "content/scenes/UiKit.h"
#include "engine/Engine.h"
#include "engine/FolderLock.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "game/level/BestResults.h"
#include "game/level/GameManager.h"

namespace app {

namespace {

// The daily record and the campaign's store of a data folder, held while a daily is played
// (the folder is locked meanwhile, as the game locks it).
class DailyStores {
public:
    DailyStores(const std::filesystem::path& dataDir, eng::Log& log) : daily_(log), campaign_(log) {
        if (dataDir.empty()) {
            daily_.keepInMemory();
            return;
        }
        std::string error;
        if (!lockDataDir(dataDir, lock_, error)) {
            log.error(error + "; the daily is played without keeping it");
            daily_.keepInMemory();
            return;
        }
        daily_.open(DailyRecord::file(dataDir));
        campaign_.open(storeFile(dataDir));
        keeping_ = true;
    }

    /// Keeps a run of `day`; true when coins went to the balance, `banked` says how many.
    bool keep(std::int64_t day, const DailyRecord::Run& run, int& banked) {
        banked = DailyRecord(daily_).record(day, run);
        daily_.flush();
        if (banked == 0 || !keeping_) return false;
        DailyRecord::bank(campaign_, banked);
        campaign_.flush();
        return true;
    }
    std::string summary(std::int64_t day) { return DailyRecord(daily_).summary(day); }

private:
    eng::FolderLock lock_;
    eng::PrefStore daily_, campaign_;
    bool keeping_ = false;
};

DailyRecord::Run runOf(const LevelResult& r) {
    DailyRecord::Run run;
    run.won = r.result == "won";
    run.coins = run.won ? r.coins : 0;
    run.step = r.step == "finish" ? 0 : r.step == "-" ? -1 : std::atoi(r.step.c_str());
    return run;
}

// In the window: each run of the daily level that ends is kept, and the level shows the day.
class DailyWatcher : public eng::Engine::Watcher {
public:
    DailyWatcher(std::int64_t day, DailyStores& stores) : day_(day), stores_(stores) {}

    void sceneLoaded(eng::Engine& engine) override {
        kept_ = false;
        line_ = {};
        if (!engine.scene().findComponent<game::GameManager>(true)) return;
        auto canvas = content::ui::canvas(engine.scene(), "DailyHud", 5);
        line_ = content::ui::label(engine.scene(), canvas, "DailyLine", {270, 60}, stores_.summary(day_), 22)
                    ->getComponent<eng::Text>();
    }
    void frameEnd(eng::Engine& engine) override {
        if (kept_ || !line_) return;
        const auto manager = game::GameManager::Instance;
        const bool won = manager && manager->winPanel && manager->winPanel->activeSelf();
        const bool lost = manager && manager->loosePanel && manager->loosePanel->activeSelf();
        if (!won && !lost) return;
        kept_ = true;
        DailyRecord::Run run;
        run.won = won;
        run.coins = won ? manager->currentScore : 0;
        run.step = won ? game::BestResults::stepReached() : -1;
        int banked = 0;
        if (stores_.keep(day_, run, banked))
            engine.log().info("daily " + DailyChallenge::text(day_) + ": " + std::to_string(banked) +
                              " coins to the balance");
        line_->text = stores_.summary(day_);
    }

private:
    std::int64_t day_;
    DailyStores& stores_;
    bool kept_ = false;
    eng::Ref<eng::Text> line_;
};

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
    int banked = 0;
    const bool toBalance = stores.keep(day, runOf(result), banked);
    out << "daily " << date << " (level " << DailyChallenge::levelNumber(day) << " of the generator, seeds tried "
        << daily->seedsTried << "): " << result.result << ", coins " << result.coins << ", step " << result.step << "\n"
        << stores.summary(day) << "\n";
    if (toBalance) out << banked << " coins to the balance\n";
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
