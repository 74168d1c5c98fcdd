// The end of a level: the finish ladder strips the tower step by step and the step the rider
// lands on multiplies the level's coins; the finish gate wins without a multiplier.
#include "RunWorld.h"

using namespace runtest;
using eng::Ref;
using eng::SceneObject;

namespace {

bool stopped() { return RunWorld::state() == State::stop; }

int shown(const std::vector<Ref<SceneObject>>& objects) {
    int n = 0;
    for (auto& o : objects) n += o->activeSelf() ? 1 : 0;
    return n;
}

}  // namespace

TEST(Finish, ThreeCubesReachTheThirdStepAndFiveCoinsBecomeFifteen) {
    RunWorld w;
    w.startCubes = 3;
    w.track = [&](content::RunKit& kit) {
        for (int i = 0; i < 5; ++i) kit.coin({0, 0.5f, 3.0f + static_cast<float>(i)});
        w.ladder = kit.ladder({0, 0, 20});
        kit.finish({0, 0, 35});
    };
    w.play();
    ASSERT_TRUE(w.runUntil(stopped, 4));
    EXPECT_EQ(w.level().currentScore, 15);
    EXPECT_EQ(w.level().collectedCoin->text, "15");
    EXPECT_EQ(w.engine.prefs().getInt("current_level"), 1);
    EXPECT_TRUE(w.ladder.indicators[2]->activeSelf());
    EXPECT_EQ(shown(w.ladder.indicators), 1);
    EXPECT_EQ(shown(w.run.winEffects), 5);
    EXPECT_FALSE(w.run.winEffects[5]->activeSelf());
    EXPECT_TRUE(w.animBool("Dance"));
    EXPECT_TRUE(w.run.follow->canTurn);
    EXPECT_EQ(w.towerChildren(), 1);  // every cube went at a riser
    EXPECT_NEAR(w.run.rider->position().y, 3, 1e-3f);
    EXPECT_FALSE(w.winPanelShown());
    w.seconds(5.1);
    EXPECT_TRUE(w.winPanelShown());
    EXPECT_FALSE(w.lostPanelShown());
    EXPECT_EQ(w.errors(), 0u);
}

TEST(Finish, TheGateWinsWithSixEffectsAndNoMultiplier) {
    RunWorld w;
    w.startCubes = 2;
    w.track = [&](content::RunKit& kit) {
        kit.coin({0, 0.5f, 4});
        w.ladder = kit.ladder({0, 0, 40});
        kit.finish({0, 0, 10});
    };
    w.play();
    ASSERT_TRUE(w.runUntil(stopped, 2));
    EXPECT_EQ(shown(w.run.winEffects), 6);
    EXPECT_EQ(shown(w.ladder.indicators), 0);
    EXPECT_EQ(w.level().currentScore, 1);
    EXPECT_EQ(w.engine.prefs().getInt("current_level"), 1);
    EXPECT_TRUE(w.animBool("Dance"));
    EXPECT_TRUE(w.run.follow->canTurn);
    EXPECT_EQ(w.plays(w.level().looseSound), 0);
    w.seconds(0.3);
    EXPECT_EQ(w.towerChildren(), 1);  // the cubes met the gate too and were taken away
}

// A rider can touch more than one finish object in one run (two steps while it settles, a step
// and the gate): the win counts one level and one multiplier, the highest step reached.
TEST(Finish, SeveralContactsWinOnceWithTheHighestStep) {
    struct Case {
        const char* name;
        std::vector<int> contacts;  // step numbers; 0 is the gate
        int coins;                  // 5 coins taken, times the highest step
        int indicator;              // the step shown, 0 for none
        int effects;
    };
    const Case cases[] = {
        {"step 2 then 3", {2, 3}, 15, 3, 5},        {"step 3 then 2", {3, 2}, 15, 3, 5},
        {"the same step twice", {1, 1}, 5, 1, 5},   {"gate then step 4", {0, 4}, 20, 4, 6},
        {"step 2 then the gate", {2, 0}, 10, 2, 5}, {"gate twice", {0, 0}, 5, 0, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunWorld w;
        eng::Ref<SceneObject> gate;
        w.track = [&](content::RunKit& kit) {
            w.ladder = kit.ladder({0, 0, 60});
            gate = kit.finish({0, 0, 80});
        };
        w.play();
        for (int i = 0; i < 5; ++i) w.level().increementMoney();
        for (int step : c.contacts) w.rider().onCollisionEnter(step == 0 ? *gate : *w.ladder.steps[step - 1]);
        EXPECT_EQ(w.level().currentScore, c.coins);
        if (c.indicator) {
            EXPECT_EQ(w.level().collectedCoin->text, std::to_string(c.coins));
        }
        EXPECT_EQ(w.engine.prefs().getInt("current_level"), 1);
        EXPECT_EQ(shown(w.ladder.indicators), c.indicator ? 1 : 0);
        if (c.indicator) {
            EXPECT_TRUE(w.ladder.indicators[static_cast<std::size_t>(c.indicator - 1)]->activeSelf());
        }
        EXPECT_EQ(shown(w.run.winEffects), c.effects);
        EXPECT_EQ(w.plays(w.level().winSound), 1);  // one win presentation
        EXPECT_EQ(w.errors(), 0u);
    }
}

// Ladders may be shorter than seven steps: a win on one of their steps still runs to its end.
TEST(Finish, AShortLadderWinsOnTheStepsItHas) {
    for (int steps = 1; steps <= 7; ++steps) {
        SCOPED_TRACE(steps);
        RunWorld w;
        w.track = [&](content::RunKit& kit) { w.ladder = kit.ladder({0, 0, 60}, 0, steps); };
        w.play();
        w.level().increementMoney();
        w.rider().onCollisionEnter(*w.ladder.steps.back());
        EXPECT_EQ(w.level().currentScore, steps);
        EXPECT_EQ(shown(w.run.winEffects), 5);
        EXPECT_TRUE(w.ladder.indicators[static_cast<std::size_t>(steps - 1)]->activeSelf());
        EXPECT_EQ(shown(w.ladder.indicators), 1);
        EXPECT_EQ(w.errors(), 0u);
    }
}

class TurnedTrack : public ::testing::TestWithParam<int> {};

// After the turn the pieces are turned with the track: a wall strips one of three cubes and
// the rider lands on the second step of a ladder running along the new heading.
TEST_P(TurnedTrack, WallAndLadderWorkAlongTheTurnedHeading) {
    const int side = GetParam();
    const float yaw = 90.0f * static_cast<float>(side);
    RunWorld w;
    w.withFloor = false;
    w.startCubes = 3;
    w.start = {0, 0, 104};
    w.track = [&](content::RunKit& kit) {
        kit.straight(100, 110.5f);
        kit.corner();
        kit.turned(side, 2, 60);
        kit.turnMarker(side > 0 ? "right" : "left", 112.5f);
        kit.wall({12.0f * static_cast<float>(side), 0, 112.5f}, 1, 4, yaw);
        w.ladder = kit.ladder({20.0f * static_cast<float>(side), 0, 112.5f}, yaw);
    };
    w.play();
    ASSERT_TRUE(w.runUntil(stopped, 6));
    EXPECT_EQ(w.engine.prefs().getInt("current_level"), 1);
    EXPECT_TRUE(w.ladder.indicators[1]->activeSelf());
    EXPECT_EQ(shown(w.ladder.indicators), 1);
    EXPECT_NEAR(w.run.rider->position().y, 2, 1e-3f);
    EXPECT_EQ(w.plays(w.level().looseSound), 0);
    EXPECT_EQ(w.errors(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Sides, TurnedTrack, ::testing::Values(1, -1),
                         [](const auto& param) { return std::string(param.param > 0 ? "Right" : "Left"); });
