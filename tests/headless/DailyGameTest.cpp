// The daily challenge inside the game: the start screen's DAILY button, the day's level on a
// store kept aside, its record and coins, and the way back to the campaign.
#include <gtest/gtest.h>

#include "app/DailyChallenge.h"
#include "app/DailyGame.h"
#include "app/DailyRecord.h"
#include "app/Game.h"
#include "content/scenes/BuildList.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "game/Statics.h"
#include "game/level/GameManager.h"
#include "headless/RunEnds.h"
#include "reliability/TempDir.h"
#include "support/Pressable.h"

namespace {

using app::DailyChallenge;
using app::DailyRecord;

constexpr float kDt = 1.0f / 60;
const std::int64_t kDay = DailyChallenge::parse("2026-12-29").value();
constexpr int kBalance = 500;

class DailyGameTest : public ::testing::Test {
protected:
    void SetUp() override { open(); }

    // The game on the scratch folder, on the player's campaign level 4 (after level 3).
    void open() {
        game::resetStatics();
        engine_ = app::makeGame({data_.path(), 1});
        engine_->log().setEcho(eng::Log::Level::Off);
        engine_->log().capture();
        engine_->system<app::DailyGame>().day = [] { return kDay; };
        if (!engine_->prefs().has("current_level")) {
            engine_->prefs().setInt("current_level", 3);
            engine_->prefs().setInt("Totalscore", kBalance);
        }
        // The services start in the loading scene, as at every launch, which opens the level.
        engine_->start(content::kLoadingIndex);
        engine_->frame(kDt);
        for (int f = 0; f < 600 && !engine_->scene().find("DailyButton"); ++f) engine_->frame(kDt);
        engine_->runFor(0.5, kDt);
        campaignScene_ = engine_->scene().name();
    }

    eng::Engine& engine() { return *engine_; }
    eng::Button& button(const char* name) {
        auto o = engine_->scene().find(name);
        EXPECT_TRUE(o) << name;
        return *o->getComponent<eng::Button>();
    }

    // Presses DAILY on the start screen and waits for the day's level behind the loading screen.
    void openDaily() {
        button("DailyButton").click();
        auto ready = [&] {
            return engine_->scene().name() == "Daily" && engine_->scene().findComponent<game::GameManager>(true);
        };
        for (int f = 0; f < 600 && !ready(); ++f) engine_->frame(kDt);
        ASSERT_EQ(engine_->scene().name(), "Daily");
        ASSERT_TRUE(engine_->scene().findComponent<game::GameManager>(true));
    }
    void winDaily() { headless_testing::winByAutoplayer(*engine_, 0.5); }
    void loseDaily() { headless_testing::loseAtOnce(*engine_); }
    std::vector<std::string> pressable() {
        std::vector<std::string> out;
        for (auto* b : testing_support::pressableButtons(*engine_)) out.push_back(b->object().name());
        return out;
    }
    DailyRecord::Day recorded() {
        eng::PrefStore store(engine_->log());
        store.open(DailyRecord::file(data_.path()));
        return DailyRecord(store).of(kDay);
    }
    // The campaign's store as it is on disk.
    std::map<std::string, eng::PrefStore::Value, std::less<>> onDisk() {
        engine_->prefs().flush();
        eng::PrefStore store(engine_->log());
        store.open(app::storeFile(data_.path()));
        return store.values();
    }

    reliability::TempDir data_;
    std::unique_ptr<eng::Engine> engine_;
    std::string campaignScene_;
};

TEST_F(DailyGameTest, DailyOpensTheDaysLevelAndItsWinAddsTheCoinsOnceLeavingTheCampaignAsItWas) {
    const auto before = onDisk();
    EXPECT_EQ(engine().scene().find("DailyStanding")->getComponent<eng::Text>()->text, "DAILY: NOT PLAYED  STREAK 0");
    openDaily();
    EXPECT_EQ(engine().scene().find("DailyDate")->getComponent<eng::Text>()->text, "DAILY 2026-12-29");
    winDaily();
    const DailyRecord::Day first = recorded();
    ASSERT_TRUE(first.played && first.best.won && first.banked);
    ASSERT_GT(first.best.coins, 0);
    EXPECT_NE(engine().scene().find("DailyLine")->getComponent<eng::Text>()->text.find("STREAK 1"), std::string::npos);
    button("DailyHome").click();
    engine().runFor(1, kDt);
    EXPECT_EQ(engine().scene().name(), campaignScene_);
    // Only the balance moved, by the day's coins.
    auto after = onDisk();
    EXPECT_EQ(std::get<std::int32_t>(after.at("Totalscore")), kBalance + first.best.coins);
    after["Totalscore"] = before.at("Totalscore");
    EXPECT_EQ(after, before);
    EXPECT_NE(engine().scene().find("DailyStanding")->getComponent<eng::Text>()->text.find("STREAK 1"),
              std::string::npos);

    // A second win the same day, after the game was started again, adds nothing.
    engine_.reset();
    open();
    openDaily();
    winDaily();
    button("DailyHome").click();
    engine().runFor(1, kDt);
    EXPECT_EQ(engine().scene().name(), campaignScene_);
    EXPECT_EQ(std::get<std::int32_t>(onDisk().at("Totalscore")), kBalance + first.best.coins);
    EXPECT_EQ(engine().errorCount(), 0u) << ::testing::PrintToString(engine().log().errors());
}

TEST_F(DailyGameTest, EveryButtonOfTheDailysWinAndLoseScreensLeadsBackToTheCampaign) {
    const auto before = onDisk();
    for (bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "lost");
        openDaily();
        won ? winDaily() : loseDaily();
        const auto buttons = pressable();
        ASSERT_FALSE(buttons.empty());
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            SCOPED_TRACE(buttons[i]);
            if (i > 0) {
                openDaily();
                won ? winDaily() : loseDaily();
            }
            button(buttons[i].c_str()).click();
            engine().runFor(1, kDt);
            EXPECT_EQ(engine().scene().name(), campaignScene_);
        }
    }
    auto after = onDisk();
    after["Totalscore"] = before.at("Totalscore");
    EXPECT_EQ(after, before);
    EXPECT_EQ(engine().errorCount(), 0u) << ::testing::PrintToString(engine().log().errors());
}

TEST_F(DailyGameTest, AGameClosedDuringTheDailyKeepsTheCampaignAsItWasBeforeIt) {
    // A change not written out yet when DAILY is pressed, then the game ends mid-run.
    engine().prefs().setInt("Totalscore", kBalance + 7);
    openDaily();
    game::GameManager::Instance->gameStart();
    engine().runFor(1, kDt);
    engine().requestQuit();
    engine_.reset();
    eng::Log log;
    eng::PrefStore store(log);
    store.open(app::storeFile(data_.path()));
    EXPECT_EQ(store.getInt("Totalscore"), kBalance + 7);
    EXPECT_EQ(store.getInt("current_level"), 3);
}

// A pause button on the daily's running level, as on a campaign level: the pause panel stops
// the run, and its home leads back to the campaign with nothing kept of the daily but the
// sound switch the player flipped there.
TEST_F(DailyGameTest, TheDailyPausesAsACampaignLevelDoesAndItsHomeLeadsBackToTheCampaign) {
    const auto before = onDisk();
    for (bool mute : {false, true}) {
        SCOPED_TRACE(mute ? "muted on the pause panel" : "straight home");
        openDaily();
        button("TapToPlay").click();
        engine().runFor(0.5, kDt);
        auto& level = *game::GameManager::Instance;
        ASSERT_TRUE(level.ingame->activeSelf());
        button("PauseButton").click();
        EXPECT_TRUE(engine().paused());
        ASSERT_TRUE(engine().scene().find("PausePanel")->activeInHierarchy());
        if (mute) button("MuteButton").click();
        button("HomeButton").click();
        engine().runFor(1, kDt);
        EXPECT_EQ(engine().scene().name(), campaignScene_);
        EXPECT_FALSE(engine().paused());
    }
    auto after = onDisk();
    EXPECT_EQ(std::get<std::int32_t>(after.at("muted")), 1);
    after.erase("muted");
    auto expected = before;
    expected.erase("muted");
    EXPECT_EQ(after, expected);
    EXPECT_FALSE(recorded().played);  // a run left unfinished is no run of the day
    EXPECT_EQ(engine().errorCount(), 0u) << ::testing::PrintToString(engine().log().errors());
}

// Resume goes on where the run stood; retry starts the day's level again, on the daily's store.
TEST_F(DailyGameTest, TheDailysPausePanelResumesAndRetries) {
    openDaily();
    button("TapToPlay").click();
    engine().runFor(0.5, kDt);
    const float z = engine().scene().find("Runner")->position().z;
    button("PauseButton").click();
    engine().runFor(0.5, kDt);
    EXPECT_EQ(engine().scene().find("Runner")->position().z, z);
    button("ResumeButton").click();
    engine().runFor(0.5, kDt);
    EXPECT_GT(engine().scene().find("Runner")->position().z, z);
    button("PauseButton").click();
    button("RetryButton").click();
    engine().runFor(0.5, kDt);
    EXPECT_EQ(engine().scene().name(), "Daily");
    ASSERT_TRUE(game::GameManager::Instance->idlePanel->activeSelf());  // a new run waits for its tap
    winDaily();
    EXPECT_TRUE(recorded().best.won);
    EXPECT_EQ(engine().errorCount(), 0u) << ::testing::PrintToString(engine().log().errors());
}

// Coins a won run gains on its win screen after it was kept (a multiplier a reward control
// takes) count in the day's best and, for the day's first win, in the balance: once a day.
TEST_F(DailyGameTest, CoinsTheWinScreenMultipliesAfterTheRunWasKeptCountInTheBestAndTheBalance) {
    openDaily();
    winDaily();
    const int kept = recorded().best.coins;
    ASSERT_GT(kept, 0);
    game::GameManager::Instance->X3coin();
    engine().runFor(0.2, kDt);
    EXPECT_EQ(recorded().best.coins, 3 * kept);
    EXPECT_NE(engine().scene().find("DailyLine")->getComponent<eng::Text>()->text.find(std::to_string(3 * kept)),
              std::string::npos);
    button("DailyHome").click();
    engine().runFor(1, kDt);
    EXPECT_EQ(std::get<std::int32_t>(onDisk().at("Totalscore")), kBalance + 3 * kept);

    // The same day again: a better run still becomes the best, the balance has had its coins.
    openDaily();
    winDaily();
    game::GameManager::Instance->X8coin();
    engine().runFor(0.2, kDt);
    EXPECT_GT(recorded().best.coins, 3 * kept);
    button("DailyHome").click();
    engine().runFor(1, kDt);
    EXPECT_EQ(std::get<std::int32_t>(onDisk().at("Totalscore")), kBalance + 3 * kept);
    EXPECT_EQ(engine().errorCount(), 0u) << ::testing::PrintToString(engine().log().errors());
}

}  // namespace

// The daily's start screen is left for the campaign, by its HOME icon and by Escape (back),
// without quitting the game and without a trace in the campaign's store.
TEST_F(DailyGameTest, TheDailysStartScreenLeadsHomeByItsButtonAndByBack) {
    const auto before = onDisk();
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "back" : "HOME icon");
        openDaily();
        engine().runFor(0.5, kDt);
        auto home = engine().scene().find("DailyHomeButton");
        ASSERT_TRUE(home && home->activeInHierarchy());
        if (byKey)
            engine().input().press(eng::Input::Action::Back);
        else
            button("DailyHomeButton").click();
        engine().runFor(1, kDt);
        EXPECT_FALSE(engine().quitRequested());
        EXPECT_EQ(engine().scene().name(), campaignScene_);
    }
    EXPECT_EQ(onDisk(), before);
    EXPECT_EQ(engine().errorCount(), 0u) << ::testing::PrintToString(engine().log().errors());
}
