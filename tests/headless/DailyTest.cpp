// The daily challenge: a level a day from the date, its record on a store of its own.
#include <gtest/gtest.h>

#include <sstream>

#include "app/DailyChallenge.h"
#include "app/DailyRecord.h"
#include "app/DailyRun.h"
#include "app/DailyStores.h"
#include "app/DailyWatcher.h"
#include "app/Game.h"
#include "app/LevelFileRun.h"
#include "app/headless/Autoplayer.h"
#include "content/levels/LevelCheck.h"
#include "content/scenes/BuildList.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "game/Statics.h"
#include "game/ui/PauseMenu.h"
#include "reliability/TempDir.h"

using app::DailyChallenge;
using app::DailyRecord;

namespace {

std::int64_t day(const char* date) { return DailyChallenge::parse(date).value(); }

std::chrono::system_clock::time_point at(std::int64_t seconds) {
    return std::chrono::system_clock::time_point(std::chrono::seconds(seconds));
}

// A daily record on a store in memory.
class DailyRecordTest : public ::testing::Test {
protected:
    DailyRecordTest() { store.keepInMemory(); }
    eng::Log log;
    eng::PrefStore store{log};
    DailyRecord record{store};
};

// The day's level as the window plays it: the daily watcher on a game that plays the level on
// its own, on a scratch data folder; each test starts the game itself.
struct WindowDaily {
    WindowDaily() {
        game::resetStatics();
        engine = app::makeGame({});
        engine->log().setEcho(eng::Log::Level::Off);
        engine->log().capture();
        engine->addWatcher(watcher);
        app::addLevelScene(*engine, daily.value().level);
    }
    ~WindowDaily() { engine->removeWatcher(watcher); }

    reliability::TempDir data;
    const std::int64_t d = day("2026-12-29");
    const std::optional<DailyChallenge::Daily> daily = DailyChallenge::level(d);
    eng::Log log;
    app::DailyStores stores{data.path(), log};
    app::DailyWatcher watcher{d, stores};
    std::unique_ptr<eng::Engine> engine;
};

}  // namespace

TEST(DailyChallenge, DatesReadAndWriteBackAndOnlyRealDaysAreDays) {
    for (const char* date : {"2020-01-01", "2024-02-29", "2026-12-29", "2100-03-01", "9999-12-31"})
        EXPECT_EQ(DailyChallenge::text(day(date)), date);
    EXPECT_EQ(day("2026-12-30") - day("2026-12-29"), 1);
    EXPECT_EQ(day("2025-01-01") - day("2024-01-01"), 366);
    EXPECT_EQ(day("2020-01-01"), DailyChallenge::kFirstDay);
    EXPECT_EQ(day("9999-12-31"), DailyChallenge::kLastDay);
    for (const char* bad : {"2023-02-29", "2026-02-30", "2026-13-01", "2026-00-10", "2019-12-31", "2026-1-01",
                            "2026-01-1x", "20260101", "", "10000-01-01", "+026-01-01"})
        EXPECT_FALSE(DailyChallenge::parse(bad).has_value()) << bad;
}

TEST(DailyChallenge, AnyClockGivesADay) {
    const std::int64_t dec29 = day("2026-12-29");
    const struct {
        std::int64_t seconds;
        std::int64_t day;
    } cases[] = {
        {dec29 * 86400, dec29},                          // its first second
        {dec29 * 86400 + 86399, dec29},                  // its last
        {dec29 * 86400 + 86400, dec29 + 1},              // the next day
        {0, DailyChallenge::kFirstDay},                  // a clock never set
        {-9'000'000'000, DailyChallenge::kFirstDay},     // the 17th century
        {day("2200-01-01") * 86400, day("2200-01-01")},  // far after
    };
    for (const auto& c : cases) EXPECT_EQ(DailyChallenge::today(at(c.seconds)), c.day) << c.seconds;
    // The ends of the clock's own range (the year 2262 and before 1700).
    EXPECT_EQ(DailyChallenge::text(DailyChallenge::today(std::chrono::system_clock::time_point::max())), "2262-04-11");
    EXPECT_EQ(DailyChallenge::today(std::chrono::system_clock::time_point::min()), DailyChallenge::kFirstDay);
}

TEST(DailyChallenge, ADatesLevelAlwaysComesOutTheSame) {
    // The seed of a date is fixed for good: every player, every version, the same day's level.
    EXPECT_EQ(DailyChallenge::seed(day("2020-01-01")), 0x2dcf122d5fe6c40aull);
    EXPECT_EQ(DailyChallenge::seed(day("2026-12-29")), 0x9fd13779deada77aull);
    EXPECT_EQ(DailyChallenge::levelNumber(day("2026-12-28")), 4);   // a Monday
    EXPECT_EQ(DailyChallenge::levelNumber(day("2027-01-03")), 16);  // a Sunday
    EXPECT_NE(DailyChallenge::seed(day("2026-12-29")), DailyChallenge::seed(day("2026-12-30")));
    EXPECT_NE(DailyChallenge::seed(day("2026-12-29"), 0), DailyChallenge::seed(day("2026-12-29"), 1));
    std::vector<std::string> texts;
    for (const char* date : {"2020-01-01", "2024-02-29", "2026-12-29", "2026-12-30", "2031-07-13", "9999-12-31"}) {
        SCOPED_TRACE(date);
        const auto once = DailyChallenge::level(day(date));
        const auto again = DailyChallenge::level(day(date));
        ASSERT_TRUE(once.has_value());
        ASSERT_TRUE(again.has_value());
        EXPECT_EQ(once->text, again->text);
        EXPECT_EQ(once->seedsTried, again->seedsTried);
        EXPECT_EQ(content::LevelCheck::check(once->level).size(), 0u);
        texts.push_back(once->text);
    }
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(std::unique(texts.begin(), texts.end()), texts.end()) << "two days share a level";
}

TEST_F(DailyRecordTest, KeepsTheBestOfEachDayAndBanksTheFirstWinOnce) {
    const std::int64_t d = day("2026-12-29");
    struct Step {
        DailyRecord::Run run;
        int banked;
        DailyRecord::Run best;
    };
    const DailyRecord::Run lost{false, 0, -1}, won40{true, 40, 3}, won30{true, 30, 7}, won40higher{true, 40, 5};
    const Step steps[] = {
        {lost, 0, lost},                // a loss counts as played, nothing to bank
        {won40, 40, won40},             // the day's first win goes to the balance
        {won30, 0, won40},              // fewer coins: the best stays
        {won40higher, 0, won40higher},  // as many coins, a higher step: the new best, banked already
        {lost, 0, won40higher},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE("run " + std::to_string(i + 1));
        EXPECT_EQ(record.record(d, steps[i].run), steps[i].banked);
        EXPECT_TRUE(record.of(d).played);
        EXPECT_EQ(record.of(d).best, steps[i].best);
    }
    EXPECT_FALSE(record.of(d + 1).played);
    EXPECT_EQ(record.summary(d), "DAILY 2026-12-29  BEST 40 COINS 5x  STREAK 1");
}

TEST_F(DailyRecordTest, TheStreakCountsDaysPlayedInARow) {
    const std::int64_t d = day("2026-12-01");
    for (int played : {0, 1, 2, 4}) record.record(d + played, {false, 0, -1});
    const struct { int day, streak; } cases[] = {{-1, 0}, {0, 1}, {2, 3}, {3, 3}, {4, 1}, {5, 1}, {6, 0}};
    for (const auto& c : cases) EXPECT_EQ(record.streak(d + c.day), c.streak) << "day " << c.day;
    record.record(DailyChallenge::kFirstDay, {false, 0, -1});
    EXPECT_EQ(record.streak(DailyChallenge::kFirstDay), 1);
}

TEST(DailyRun, TheCampaignGetsTheDaysCoinsOnceAndNothingElse) {
    reliability::TempDir data;
    {
        eng::Log log;
        eng::PrefStore campaign(log);
        campaign.open(data / "progress.json");
        campaign.setInt("current_level", 5);
        campaign.setInt("Totalscore", 100);
        ASSERT_TRUE(campaign.flush());
    }
    std::ostringstream first, second;
    EXPECT_EQ(app::runDailyHeadless(day("2026-12-29"), data.path(), first), 0) << first.str();
    EXPECT_EQ(app::runDailyHeadless(day("2026-12-29"), data.path(), second), 0) << second.str();
    eng::Log log;
    eng::PrefStore campaign(log);
    campaign.open(data / "progress.json");
    eng::PrefStore daily(log);
    daily.open(data / "daily.json");
    const DailyRecord::Day d = DailyRecord(daily).of(day("2026-12-29"));
    ASSERT_TRUE(d.best.won) << first.str();
    EXPECT_TRUE(d.banked);
    EXPECT_EQ(campaign.getInt("Totalscore"), 100 + d.best.coins);
    EXPECT_EQ(campaign.getInt("current_level"), 5);
    EXPECT_EQ(campaign.values().size(), 2u);
    EXPECT_NE(first.str().find(std::to_string(d.best.coins) + " coins to the balance"), std::string::npos)
        << first.str();
    EXPECT_EQ(second.str().find("to the balance"), std::string::npos) << second.str();
    EXPECT_NE(second.str().find("DAILY 2026-12-29  BEST "), std::string::npos) << second.str();
    EXPECT_EQ(log.errorCount(), 0u);
}

TEST(DailyRun, ARunInTheGameIsKeptWhenItEndsAndTheLevelShowsTheDay) {
    // The day's level as the window plays it, with the autoplayer at the controls.
    WindowDaily w;
    auto& [data, d, daily, log, stores, watcher, engine] = w;
    app::Autoplayer player(*engine);
    engine->start(content::kLoadingIndex);
    auto shown = [&] {
        auto line = engine->hasScene() ? engine->scene().find("DailyLine") : eng::Ref<eng::SceneObject>{};
        return line ? line->getComponent<eng::Text>()->text : std::string();
    };
    std::string before;
    for (int f = 0; f < 60 * 120 && !stores.standing(d).starts_with("BEST"); ++f) {
        player.beforeFrame();
        engine->frame(1.0f / 60);
        if (before.empty()) before = shown();
    }
    engine->removeWatcher(watcher);
    EXPECT_EQ(before, "NOT PLAYED  STREAK 0");
    EXPECT_EQ(shown().rfind("BEST ", 0), 0u) << shown();
    EXPECT_NE(shown().find("STREAK 1"), std::string::npos) << shown();
    EXPECT_EQ(engine->scene().find("DailyDate")->getComponent<eng::Text>()->text, "DAILY 2026-12-29");
    eng::PrefStore campaign(log);
    campaign.open(data / "progress.json");
    EXPECT_GT(campaign.getInt("Totalscore"), 0);
    EXPECT_EQ(log.errorCount(), 0u);
}

// The day's level in a window pauses as the game's daily does: resume goes on where the run
// stood, retry starts the level again, the sound switch works, and with no campaign behind the
// run the way out quits the game instead of going home.
TEST(DailyRun, TheWindowsDailyPausesAsTheGamesDailyAndItsWayOutQuits) {
    WindowDaily w;
    auto& [data, d, daily, log, stores, watcher, engine] = w;
    engine->start(content::kLoadingIndex);
    constexpr float kDt = 1.0f / 60;
    auto find = [&](const char* name) { return engine->hasScene() ? engine->scene().find(name) : nullptr; };
    auto press = [&](const char* name) {
        auto o = find(name);
        ASSERT_TRUE(o) << name;
        o->getComponent<eng::Button>()->click();
    };
    auto startRun = [&] {
        for (int f = 0; f < 600 && !find("TapToPlay"); ++f) engine->frame(kDt);
        press("TapToPlay");
        engine->runFor(0.5, kDt);
    };
    auto runnerZ = [&] { return find("Runner")->position().z; };

    startRun();
    const std::string level = engine->scene().name();
    press("PauseButton");
    EXPECT_TRUE(engine->paused());
    ASSERT_TRUE(find("PausePanel")->activeInHierarchy());
    EXPECT_FALSE(find("HomeButton"));  // no campaign to go home to
    const float z = runnerZ();
    engine->runFor(0.5, kDt);
    EXPECT_EQ(runnerZ(), z);
    press("MuteButton");
    EXPECT_EQ(engine->prefs().getInt("muted"), 1);
    press("ResumeButton");
    engine->runFor(0.5, kDt);
    EXPECT_GT(runnerZ(), z);

    press("PauseButton");
    press("RetryButton");
    engine->runFor(0.5, kDt);
    EXPECT_FALSE(engine->paused());
    EXPECT_EQ(engine->scene().name(), level);
    EXPECT_TRUE(find("DailyLine"));
    EXPECT_EQ(engine->scene().findComponents<game::PauseMenu>(true).size(), 1u);

    startRun();
    press("PauseButton");
    EXPECT_FALSE(engine->quitRequested());
    press("QuitButton");
    EXPECT_TRUE(engine->quitRequested());
    EXPECT_FALSE(stores.standing(d).starts_with("BEST"));  // no run ended, none is kept
    EXPECT_EQ(engine->errorCount(), 0u) << ::testing::PrintToString(engine->log().errors());
}
