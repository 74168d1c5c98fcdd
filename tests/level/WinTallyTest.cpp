// The win screen's sum: coins taken, the step's multiplier and the total, counted up.
#include <gtest/gtest.h>

#include "content/scenes/RunKit.h"
#include "game/StoreKeys.h"
#include "game/level/WinTally.h"
#include "level/LevelWorld.h"

using game::WinTally;
using leveltest::LevelWorld;

TEST(WinTally, TheSumAddsUpToTheTotal) {
    struct Case {
        int taken, total, step;
        WinTally::Sum shown;
    } cases[] = {
        {5, 15, 3, {5, 3}},   // step 3x
        {5, 5, 0, {5, 1}},    // the finish gate
        {4, 60, 3, {4, 15}},  // two finish steps in one run: 3x, then 5x
        {0, 0, 7, {0, 7}},    // no coins on step 7x
        {0, 12, 3, {4, 3}},   // coins not seen during the run: the step says what they were
        {0, 7, 3, {7, 1}},    // nor does the step add up: the total as it is
        {6, 35, 7, {5, 7}},   // a coin taken in the finish's own frame
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.taken) + " " + std::to_string(c.total));
        EXPECT_EQ(WinTally::sum(c.taken, c.total, c.step), c.shown);
    }
}

TEST(WinTally, CountsRiseFromZeroToTheirValueAndStay) {
    EXPECT_EQ(WinTally::countUp(126, -1), 0);
    EXPECT_EQ(WinTally::countUp(126, 0), 0);
    EXPECT_EQ(WinTally::countUp(126, 1), 126);
    EXPECT_EQ(WinTally::countUp(126, 3), 126);
    int last = 0;
    for (int i = 1; i <= 20; ++i) {
        const int now = WinTally::countUp(126, static_cast<float>(i) / 20);
        EXPECT_GE(now, last);
        last = now;
    }
}

TEST(WinTally, TheWinScreenCountsTheCoinsThenTheTotalAndBanksWhatItShows) {
    LevelWorld w([](eng::Scene& s) { content::RunKit(s).run(); });  // a rider to win with
    w.engine.prefs().setInt(game::keys::kTotalscore, 100);
    w.begin();
    w.hud.tapToPlay->click();
    for (int i = 0; i < 5; ++i) {
        w.gm().increementMoney();
        w.frames(1);
    }
    w.gm().gameWin();
    w.gm().X3coin();
    auto* tally = w.engine.scene().findComponent<WinTally>().get();
    ASSERT_NE(tally, nullptr);
    while (!w.shown(w.gm().winPanel)) w.frames(1);
    // Coins first, with the multiplier beside them; the total waits for them.
    std::vector<std::pair<std::string, std::string>> seen;
    for (int f = 0; f < 150; ++f) {
        seen.emplace_back(tally->coinsText->text, tally->totalText->text);
        EXPECT_EQ(tally->multiplierText->text, "\u00d7 3");
        w.frames(1);
    }
    EXPECT_EQ(seen.front().second, "0");
    bool coinsDone = false, totalRose = false;
    for (const auto& [coins, total] : seen) {
        if (total != "0") {
            totalRose = true;
            EXPECT_EQ(coins, "5") << "the total counted before the coins were done";
        }
        coinsDone = coinsDone || coins == "5";
    }
    EXPECT_TRUE(coinsDone && totalRose);
    EXPECT_EQ(seen.back(), std::make_pair(std::string("5"), std::string("15")));
    EXPECT_EQ(w.gm().collectedfinal->text, "100");
    w.hud.next->click();
    w.frames(1);
    EXPECT_EQ(w.engine.prefs().getInt(game::keys::kTotalscore), 115);
}
