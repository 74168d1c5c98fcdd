// Pickups and hazards on the track: walls, water, the crash detector, turn areas, magnet
// tools and followers, coins and the two coin volumes.
#include "RunWorld.h"
#include "engine/MeshRenderer.h"
#include "game/level/FailureCue.h"
#include "game/rewards/CoinManger.h"

using namespace runtest;
using eng::Ref;
using eng::SceneObject;
using eng::Vec3;

namespace {
// The run state is static, so this needs no world and can be handed straight to runUntil.
bool stopped() { return RunWorld::state() == State::stop; }
}  // namespace

// The runner covers 10 units a second, so after two seconds it is near z 20, well past the wall at
// z 8. The tower starts with four children, the rider and three cubes. A wall two cubes high takes
// two of them, and the run goes on because a cube is still left under the rider.
TEST(Wall, StripsTheCubesBelowItsTopAndTheRiderAboveItRidesOn) {
    RunWorld w;
    w.startCubes = 3;
    w.track = [](content::RunKit& kit) { kit.wall({0, 0, 8}, 2); };
    w.play();
    int before = w.towerChildren();
    w.seconds(2);
    EXPECT_EQ(w.towerChildren(), before - 2);
    EXPECT_EQ(RunWorld::state(), State::playing);
    EXPECT_FALSE(w.lostPanelShown());
    EXPECT_NEAR(w.run.rider->position().y, 1, 1e-3f);  // settled onto the one cube left
    // Two cubes go in the same hit, yet the drop sound plays once.
    EXPECT_EQ(w.plays(w.tower().cubeDropSound), 1);
    int behind = 0;
    // A stripped cube is recognised by having no parent and by lying within 1.5 units of the wall.
    // Cubes still in the tower have a parent and are skipped.
    for (auto& o : w.scene().objects())
        if (o->name() == "Cube_yellow" && !o->parentPtr() && std::abs(o->position().z - 8) < 1.5f) ++behind;
    EXPECT_EQ(behind, 2);
}

// Water switches a cube off but does not detach it, so childCount still includes it. The test
// follows the bottom cube through both stages: inactive but still a child at the water near z 6,
// then detached by the red cube at z 14.
TEST(Water, ASunkCubeStaysAChildAndStillCountsForTheTwoChildMinimum) {
    RunWorld w;
    w.startCubes = 2;
    Ref<SceneObject> red;
    w.track = [&](content::RunKit& kit) {
        kit.water({0, 0, 6}, 0.5f);  // short: only the bottom cube wades in
        red = kit.cube(0, 14, "red");
    };
    w.play();
    ASSERT_TRUE(w.runUntil([&] { return !w.run.baseo->activeSelf(); }, 1));
    // Three children remain, the rider and two cubes, although one of the cubes is no longer
    // active.
    EXPECT_EQ(w.run.baseo->parent(), w.run.tower);
    EXPECT_EQ(w.towerChildren(), 3);
    // The cube above it settles onto the track beyond the water.
    w.seconds(0.5);
    EXPECT_NEAR(w.run.rider->position().y, 1, 1e-3f);
    // The sunk cube is the last child: the next cube contact drops it instead of losing.
    ASSERT_TRUE(w.runUntil([&] { return !w.run.baseo->parentPtr(); }, 1.5));
    // The red cube cost the tower its inactive child, so the rider keeps the cube it stands on.
    EXPECT_EQ(w.towerChildren(), 2);
    EXPECT_EQ(RunWorld::state(), State::playing);
    EXPECT_EQ(w.errors(), 0u);
}

namespace {
struct Hazard {
    const char* name;
    std::function<void(content::RunKit&)> lay;
    std::string reason;  // what the lose screen says
};
}  // namespace

class RiderMeets : public ::testing::TestWithParam<Hazard> {};

TEST_P(RiderMeets, TheRunIsLostOncePerContactEvenWhenAlreadyStopped) {
    RunWorld w;
    w.track = GetParam().lay;
    w.play();
    ASSERT_TRUE(w.runUntil(stopped, 3));
    w.seconds(1);
    EXPECT_EQ(w.plays(w.level().looseSound), 1);
    EXPECT_TRUE(w.lostPanelShown());
    EXPECT_FALSE(w.winPanelShown());
    // The lose screen says what ended the run and how far it got.
    auto cue = w.scene().findComponent<game::FailureCue>();
    ASSERT_TRUE(cue);
    EXPECT_EQ(cue->reasonText->text, GetParam().reason);
    EXPECT_EQ(cue->distanceText->text.rfind("YOU GOT ", 0), 0u) << cue->distanceText->text;
    EXPECT_FALSE(cue->flash->object().activeSelf());  // the flash was short
    auto hazard = w.scene().find(GetParam().name);
    w.rider().onCollisionEnter(*hazard);  // a new contact on a stopped run
    EXPECT_EQ(w.plays(w.level().looseSound), 2);
}

INSTANTIATE_TEST_SUITE_P(Hazards, RiderMeets,
                         ::testing::Values(Hazard{"Wall",
                                                  [](content::RunKit& kit) {
                                                      kit.wall({0, 0, 8}, 3);
                                                  },
                                                  "YOU RAN INTO A WALL"},
                                           Hazard{"Water",
                                                  [](content::RunKit& kit) {
                                                      kit.water({0, 0, 10}, 8);
                                                  },
                                                  "THE WATER TOOK YOU"}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(CrashDetector, AnUpObjectStopsTheRunWithoutAnyPanel) {
    RunWorld w;
    w.track = [](content::RunKit& kit) { kit.marker("up", {0, 2, 8}, {4, 1, 0.5f}, true); };
    w.play();
    ASSERT_TRUE(w.runUntil(stopped, 2));
    // The position is compared exactly: at 10 units a second a runner still moving would be 20
    // units further on after the two seconds. That wait also outlasts the delay of a lost panel,
    // so its absence means the run was stopped without being lost.
    float z = w.run.runner->position().z;
    w.seconds(2);
    EXPECT_EQ(w.run.runner->position().z, z);
    EXPECT_FALSE(w.lostPanelShown());
    EXPECT_FALSE(w.winPanelShown());
    EXPECT_EQ(w.plays(w.level().looseSound), 0);
    EXPECT_EQ(w.engine.prefs().getInt("current_level"), 0);
}

// The pointer is held from before the area until after it. Since it is never released, no new
// press can replace the recorded offset, and the later steering must come from the old one.
TEST(TurnArea, SteeringIsOffInsideAndComesBackAtOnceWithTheDragRecordedBefore) {
    RunWorld w;
    w.track = [](content::RunKit& kit) { kit.turnArea({0, 0.75f, 12}, {4, 1.5f, 4}); };
    w.play();
    auto& in = w.engine.input();
    in.setPointer({200, 300}, true);
    w.frames(1);
    Vec3 pressed = w.runner().offset;
    ASSERT_TRUE(w.runUntil([&] { return w.runner().isInCollision; }, 1.5));
    in.setPointer({400, 300}, true);
    // At 10 units a second this is 2 units of travel, which leaves the runner still inside an area
    // 4 units deep.
    w.seconds(0.2);
    EXPECT_TRUE(w.runner().isInCollision);  // kept on while inside
    EXPECT_EQ(w.runner().offset, pressed);
    EXPECT_EQ(w.run.runner->position().x, 0);
    ASSERT_TRUE(w.runUntil([&] { return !w.runner().isInCollision; }, 1));
    EXPECT_EQ(w.runner().offset, pressed);
    // Steering follows the pixels moved in the frame, so the pointer has to move again after the
    // area. 40 pixels give a step of about 0.17 units to the right.
    in.setPointer({440, 300}, true);
    w.frames(1);
    EXPECT_GT(w.run.runner->position().x, 0);  // steering again with the old press point
}

// The runner takes the pickup at about 0.2 s and passes the red cube at about 0.9 s, well inside
// the 2.5 s for which this tool stays on.
TEST(MagnetTool, TakesACubeOfAnyColourWithoutTheCollectSteps) {
    RunWorld w;
    Ref<SceneObject> red;
    w.track = [&](content::RunKit& kit) {
        kit.magnetPickup({0, 0.5f, 2}, "Magnet");
        red = kit.cube(1.8f, 9, "red");  // beside the lane: only the magnet reaches it
    };
    w.play();
    ASSERT_TRUE(w.runUntil([&] { return red->parentPtr() != nullptr; }, 2));
    EXPECT_EQ(red->parent(), w.run.tower);
    // A normal collect detaches the last child, which is the build effect when a plain cube joins.
    // That step is not run here, so the effect is still counted.
    EXPECT_EQ(w.towerChildren(), 4);  // rider, first cube, the red one, its build effect
    EXPECT_EQ(red->tag(), "towerbuild");
    // A normal collect would move current_up to the new cube. Here it stays on the first one, and
    // the sound, the fall animation and the score popup are missing too.
    EXPECT_EQ(w.tower().current_up, w.run.baseo);
    EXPECT_EQ(w.plays(w.tower().cubeCollectSound), 0);
    EXPECT_FALSE(w.animBool("Fall"));
    int popups = 0;
    for (auto* c : w.hud.canvas->children()) popups += c->name() == "ScorePopup" ? 1 : 0;
    EXPECT_EQ(popups, 0);
    EXPECT_EQ(RunWorld::state(), State::playing);
}

// The pickup at z 20 is reached after about 2 s, so the check at 1.5 s falls before it. The
// follower then starts some 40 units ahead, far enough for ten full steps of one unit before it
// comes near the rider.
TEST(Magnet, FollowersWaitForTheFirstMag1AndThenCloseAtMostOneUnitAFrame) {
    RunWorld w;
    Ref<SceneObject> follower;
    w.track = [&](content::RunKit& kit) {
        follower = kit.magnetFollower({-1.5f, 0.5f, 60});
        kit.magnetPickup({0, 0.5f, 20}, "mag1");
    };
    w.play();
    Vec3 start = follower->position();
    w.seconds(1.5);
    EXPECT_EQ(follower->position(), start);
    ASSERT_TRUE(w.runUntil([] { return game::TowerBuilder::ismag1; }, 1.5));
    for (int i = 0; i < 10; ++i) {
        Vec3 was = follower->position();
        w.frames(1);
        EXPECT_NEAR(Vec3::distance(was, follower->position()), 1, 1e-4f);  // far away: a full unit a frame
    }
    w.seconds(3);
    EXPECT_LT(Vec3::distance(follower->position(), w.run.rider->position()), 0.5f);  // it keeps following
}

TEST(CoinPickup, TheTowerTriggerTakesALowCoin) {
    RunWorld w;
    Ref<SceneObject> coin;
    w.track = [&](content::RunKit& kit) { coin = kit.coin({0, 0.5f, 5}); };
    w.play();
    // The reference tests false once the coin has been destroyed, so this waits for the pickup
    // itself.
    ASSERT_TRUE(w.runUntil([&] { return !coin; }, 1));
    EXPECT_EQ(w.level().currentScore, 1);
    EXPECT_EQ(w.level().scoreText->text, "1");
    EXPECT_EQ(w.plays(w.tower().coin), 1);
    EXPECT_EQ(w.logged("nameCoinand tagCoin"), 1u);
    // This message comes from the runner's trigger. Its absence shows that the tower's trigger
    // took the coin.
    EXPECT_EQ(w.logged("Yeahhh More Money"), 0u);
    auto effect = w.scene().find("CoinEffect");
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->parentPtr(), nullptr);
    EXPECT_NEAR(effect->position().z, 5, 1e-4f);
    auto pool = w.tower().coinM;
    int flying = 0;
    // The pool keeps inactive children as well, so counting the active ones gives the coins in
    // flight.
    for (auto* c : pool->object().children()) flying += c->activeSelf() ? 1 : 0;
    EXPECT_EQ(flying, 1);
    EXPECT_EQ(w.errors(), 0u);
}

TEST(CoinPickup, TheRunnerTriggerTakesAHigherCoinAndSaysSo) {
    RunWorld w;
    Ref<SceneObject> coin;
    w.track = [&](content::RunKit& kit) { coin = kit.coin({0, 1.25f, 5}); };
    w.play();
    ASSERT_TRUE(w.runUntil([&] { return !coin; }, 1));
    EXPECT_EQ(w.logged("Yeahhh More Money"), 1u);
    // The runner and the tower can both take coins, so one point and one sound show that this coin
    // was not counted twice.
    EXPECT_EQ(w.level().currentScore, 1);
    EXPECT_EQ(w.plays(w.tower().coin), 1);
}

// The coin disappears here as it does in a pickup, so its removal alone proves nothing. The score
// and the sound tell the two cases apart.
TEST(CoinPickup, ACoinTheDetectorSwitchedOnIsRemovedByTheBubbleUncounted) {
    RunWorld w;
    Ref<SceneObject> coin;
    w.track = [&](content::RunKit& kit) { coin = kit.coin({0, 2.4f, 8}); };  // above both pickup volumes
    w.play();
    ASSERT_TRUE(w.runUntil([&] { return !coin; }, 2));
    EXPECT_EQ(w.level().currentScore, 0);
    EXPECT_EQ(w.plays(w.tower().coin), 0);
}

// The "bigcb" marker at z 5 switches off block 0 after about half a second. The "out" marker at z
// 25 switches off block 1 after about 2.5 s. In between, block 1 must still be active, which shows
// that each marker affects its own block.
TEST(BigCubes, OutAndBigcbSwitchTheirBlocksOff) {
    RunWorld w;
    Ref<SceneObject> big, big1;
    w.track = [&](content::RunKit& kit) {
        big = kit.bigCube({0, 2, 20}, {4, 4, 4}, 0);
        big1 = kit.bigCube({0, 2, 40}, {4, 4, 4}, 1);
        kit.marker("bigcb", {0, 0.5f, 5}, {4, 1, 0.5f});
        kit.marker("out", {0, 0.5f, 25}, {4, 1, 0.5f});
    };
    w.play();
    ASSERT_TRUE(w.runUntil([&] { return !big->activeSelf(); }, 1));
    EXPECT_TRUE(big1->activeSelf());
    ASSERT_TRUE(w.runUntil([&] { return !big1->activeSelf(); }, 3));
}
