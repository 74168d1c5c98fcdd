// The tower: cubes of its colour join the bottom of the column, every cube contact drops the
// last child, too few children lose the run, and the magnet pickups run the magnet tools.
#include "RunWorld.h"

using namespace runtest;
using eng::Ref;
using eng::SceneObject;
using eng::Vec3;

namespace {

int popups(RunWorld& w) {
    int n = 0;
    for (auto* c : w.hud.canvas->children()) n += c->name() == "ScorePopup" ? 1 : 0;
    return n;
}

Ref<SceneObject> childAt(RunWorld& w, int i) { return w.run.tower->child(i); }

}  // namespace

TEST(Tower, AMatchingCubeGoesToTheBottomAndTheBuildEffectIsLeftWhereItAppeared) {
    RunWorld w;
    Ref<SceneObject> cube;
    w.track = [&](content::RunKit& kit) { cube = kit.cube(0, 5, "yellow"); };
    w.play();
    ASSERT_TRUE(w.runUntil([&] { return cube->parentPtr() != nullptr; }, 1));
    EXPECT_EQ(w.logged("nameCube_yellowand tagtowerbuild"), 1u);
    // Rider, the first cube, the new one; the build effect was the last child and is gone.
    ASSERT_EQ(w.towerChildren(), 3);
    EXPECT_EQ(childAt(w, 2), cube);
    expectNear(cube->localPosition(), {0, 0.5f, -0.4f});
    expectNear(w.run.baseo->localPosition(), {0, 1.5f, -0.4f});
    expectNear(w.run.rider->localPosition(), {0, 2, -0.4f});
    EXPECT_EQ(w.run.baseo->tag(), "Untagged");
    EXPECT_EQ(cube->tag(), "towerbuild");
    EXPECT_EQ(w.tower().current_up, cube);
    EXPECT_EQ(w.plays(w.tower().cubeCollectSound), 1);
    EXPECT_EQ(popups(w), 1);
    EXPECT_TRUE(w.animBool("Fall"));

    auto effect = w.scene().find("BuildEffect");
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->parentPtr(), nullptr);
    Vec3 left = effect->position();
    EXPECT_FLOAT_EQ(left.y, 2);
    w.seconds(1);
    EXPECT_EQ(effect->position(), left);
    EXPECT_FALSE(w.animBool("Fall"));
    w.seconds(3.1);
    EXPECT_FALSE(effect);  // removed four seconds after it appeared
    EXPECT_EQ(w.errors(), 0u);
}

TEST(Tower, AMatchingCubeWithChildrenBringsAllButItsFirstChild) {
    RunWorld w;
    Ref<SceneObject> cube;
    w.track = [&](content::RunKit& kit) { cube = kit.cube(0, 5, "yellow", 2); };
    w.play();
    auto first = cube->child(0), second = cube->child(1);
    ASSERT_TRUE(w.runUntil([&] { return cube->parentPtr() != nullptr; }, 1));
    // Three gaps: the rider went up by three before the column settled.
    EXPECT_EQ(popups(w), 3);
    ASSERT_EQ(w.towerChildren(), 5);
    EXPECT_EQ(childAt(w, 2), cube);
    EXPECT_EQ(childAt(w, 3)->name(), "BuildEffect");
    EXPECT_EQ(childAt(w, 4), second);
    EXPECT_EQ(first->parentPtr(), nullptr);  // the detach step took the cube's first child
    w.seconds(1);
    // Three cubes under the rider once the column has settled into the gap.
    EXPECT_NEAR(w.run.rider->position().y, 3, 1e-3f);
    EXPECT_NEAR(first->position().y, 0.5f, 1e-3f);  // its cube went on with the tower: it fell
    EXPECT_LT(first->position().z, w.run.runner->position().z - 5);
}

TEST(Tower, ACubeOfAnotherColourDropsTheLastChildOrLosesTheRun) {
    RunWorld w;
    Ref<SceneObject> red1, red2;
    w.track = [&](content::RunKit& kit) {
        red1 = kit.cube(0, 5, "red");
        red2 = kit.cube(0, 12, "red");
    };
    w.play();
    ASSERT_TRUE(w.runUntil([&] { return w.run.baseo->parentPtr() == nullptr; }, 1));
    EXPECT_EQ(w.towerChildren(), 1);
    EXPECT_EQ(red1->parentPtr(), nullptr);
    EXPECT_EQ(w.plays(w.tower().cubeCollectSound), 0);
    EXPECT_EQ(popups(w), 0);
    EXPECT_FALSE(w.animBool("Fall"));
    EXPECT_EQ(RunWorld::state(), State::playing);

    // Only the rider is left: the next cube contact loses, once.
    ASSERT_TRUE(w.runUntil([] { return RunWorld::state() == State::stop; }, 1.5));
    EXPECT_EQ(w.plays(w.level().looseSound), 1);
    EXPECT_FALSE(w.lostPanelShown());
    w.seconds(0.25);
    EXPECT_TRUE(w.lostPanelShown());
    EXPECT_EQ(w.plays(w.level().looseSound), 1);
    EXPECT_EQ(w.errors(), 0u);
}

TEST(Tower, EveryCubeContactLosesAgainWhileTooFewChildrenAreLeft) {
    RunWorld w;
    w.play();
    w.run.baseo->setParent({}, true);
    auto red = w.scene().create("Cube_red");
    red->setTag("towerbuild");
    red->addComponent<eng::MeshRenderer>().material = eng::Material::make("red", {1, 0, 0, 1});
    w.tower().onTriggerEnter(*red);
    w.tower().onTriggerEnter(*red);
    EXPECT_EQ(w.plays(w.level().looseSound), 2);
    EXPECT_EQ(RunWorld::state(), State::stop);
}

TEST(Tower, MagnetPickupsRunTheirToolsForTheirTimesAndOverlapWithoutCoordinating) {
    RunWorld w;
    Ref<SceneObject> magnet, full, mag1;
    // At 10 units a second: "Magnet" at once, "MagNetFull" 3 s later, "mag1" 4 s after that.
    w.track = [&](content::RunKit& kit) {
        magnet = kit.magnetPickup({0, 0.5f, 3}, "Magnet");
        full = kit.magnetPickup({0, 0.5f, 33}, "MagNetFull");
        mag1 = kit.magnetPickup({0, 0.5f, 73}, "mag1");
    };
    w.play();
    auto& tool = w.run.magnetTool;
    auto& tool1 = w.run.magnetTool1;
    ASSERT_TRUE(w.runUntil([&] { return !magnet; }, 1));
    EXPECT_TRUE(tool->activeSelf());
    w.seconds(2.45);
    EXPECT_TRUE(tool->activeSelf());
    w.seconds(0.1);
    EXPECT_FALSE(tool->activeSelf());

    ASSERT_TRUE(w.runUntil([&] { return !full; }, 1));
    w.seconds(2.45);
    EXPECT_FALSE(tool1->activeSelf());
    w.seconds(0.1);
    EXPECT_TRUE(tool1->activeSelf());  // on for 20 s from here
    EXPECT_FALSE(game::TowerBuilder::ismag1);

    // A "mag1" meanwhile switches the same tool off when its own 1.5 s are up.
    ASSERT_TRUE(w.runUntil([&] { return !mag1; }, 2));
    EXPECT_TRUE(game::TowerBuilder::ismag1);
    EXPECT_TRUE(tool1->activeSelf());
    w.seconds(1.45);
    EXPECT_TRUE(tool1->activeSelf());
    w.seconds(0.1);
    EXPECT_FALSE(tool1->activeSelf());
    w.seconds(3);
    EXPECT_FALSE(tool1->activeSelf());
    EXPECT_TRUE(game::TowerBuilder::ismag1);
    EXPECT_EQ(w.errors(), 0u);
}
