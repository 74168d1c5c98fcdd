// Best results per level: kept under their own keys, shown on the win screen, only ever better.
#include <gtest/gtest.h>

#include "engine/Text.h"
#include "game/level/BestResults.h"
#include "game/level/GameManager.h"
#include "replay/ReplayWorld.h"

using game::BestResults;
using replaytest::Game;

TEST(BestResults, OnlyEverImprove) {
    eng::Log log;
    eng::PrefStore prefs(log);
    struct Offer {
        int coins, step;
        bool better;
        int bestCoins, bestStep;
    };
    const std::vector<Offer> offers{
        {10, 0, true, 10, 0},   // the first win, at the finish gate
        {8, 3, true, 10, 3},    // a higher step with fewer coins: the step improves, the coins stay
        {10, 3, false, 10, 3},  // a tie is no improvement
        {25, 1, true, 25, 3},  {0, 0, false, 25, 3},
    };
    for (const auto& o : offers) {
        EXPECT_EQ(BestResults::offer(prefs, 4, o.coins, o.step), o.better) << o.coins << " " << o.step;
        EXPECT_EQ(prefs.getInt("best.coins.4"), o.bestCoins);
        EXPECT_EQ(prefs.getInt("best.step.4"), o.bestStep);
    }
    EXPECT_EQ(BestResults::describe(prefs, 4), "BEST 25 coins, step 3x");
    EXPECT_EQ(BestResults::describe(prefs, 5), "BEST -");
    EXPECT_FALSE(prefs.has("best.coins.5"));
    // Nothing of the game's own keys is touched.
    EXPECT_EQ(prefs.size(), 2u);
}

TEST(BestResults, AWinIsRecordedAndShownOnTheWinScreen) {
    auto run = [](int frames, int storedCoins) {
        Game g;
        if (storedCoins >= 0)
            g.engine->prefs().setInt("best.coins.1", storedCoins), g.engine->prefs().setInt("best.step.1", 0);
        // Straight ahead: the fixture level's cubes lie on the runner's line, the ladder follows.
        g.engine->start(0);
        while (!g.inLevel()) g.engine->frame(replaytest::kDt);
        g.engine->frame(replaytest::kDt);
        g.level.hud.tapToPlay->click();
        std::string shownBefore = g.engine->scene().findComponent<BestResults>()->bestText->text;
        g.engine->run(frames, replaytest::kDt);
        auto gm = g.engine->scene().findComponent<game::GameManager>();
        EXPECT_TRUE(gm->winPanel->activeInHierarchy()) << "the straight run did not win";
        const int step = BestResults::stepReached();
        return std::tuple{shownBefore,
                          g.engine->scene().findComponent<BestResults>()->bestText->text,
                          gm->currentScore,
                          step,
                          g.engine->prefs().getInt("best.coins.1"),
                          g.engine->prefs().getInt("best.step.1")};
    };
    auto [before, after, coins, step, bestCoins, bestStep] = run(900, -1);
    EXPECT_EQ(before, "BEST -");
    EXPECT_GE(step, 1);
    EXPECT_GT(coins, 0);
    EXPECT_EQ(bestCoins, coins);
    EXPECT_EQ(bestStep, step);
    EXPECT_EQ(after, "NEW BEST " + std::to_string(coins) + " coins, step " + std::to_string(step) + "x");

    // A stored best above this run's coins stays; the step still improves.
    auto [before2, after2, coins2, step2, bestCoins2, bestStep2] = run(900, coins + 50);
    EXPECT_EQ(before2, "BEST " + std::to_string(coins + 50) + " coins, finish");
    EXPECT_EQ(bestCoins2, coins + 50);
    EXPECT_EQ(bestStep2, step2);
    EXPECT_EQ(after2, "NEW BEST " + std::to_string(coins + 50) + " coins, step " + std::to_string(step2) + "x");
}
