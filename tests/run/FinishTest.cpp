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

TEST(Finish, TwoStepContactsAdvanceTwiceAndMultiplyTwice) {
    RunWorld w;
    w.track = [&](content::RunKit& kit) { w.ladder = kit.ladder({0, 0, 60}); };
    w.play();
    for (int i = 0; i < 5; ++i) w.level().increementMoney();
    w.rider().onCollisionEnter(*w.ladder.steps[1]);
    w.rider().onCollisionEnter(*w.ladder.steps[2]);
    EXPECT_EQ(w.level().currentScore, 30);
    EXPECT_EQ(w.engine.prefs().getInt("current_level"), 2);
    EXPECT_TRUE(w.ladder.indicators[2]->activeSelf());
    EXPECT_EQ(shown(w.ladder.indicators), 1);
    EXPECT_EQ(shown(w.run.winEffects), 5);
}
