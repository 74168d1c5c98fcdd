// The runner: forward motion, the drag with its dead zone, the lane clamps and the turns,
// and the speed boosts.
#include <cmath>

#include "RunWorld.h"

using namespace runtest;
using eng::Vec3;

namespace {

// "Mouse X" is the share of the screen's width dragged this frame times the input sensitivity;
// the step turns it into world units as a fixed amount per frame.
float stepFor(float pixels) { return pixels / 540 * 90 * 2.5f * 0.017453292f; }

struct Steering : ::testing::Test {
    RunWorld w;
    eng::Input& in = w.engine.input();

    // A settled camera and no forward motion, so a held point moves only when the pointer does.
    void SetUp() override {
        w.play();
        w.runner().speed = 0;
        w.seconds(3);
    }
    float x() const { return w.run.runner->position().x; }
    void hold(float px, float py = 300) {
        in.setPointer({px, py}, true);
        w.frames(1);
    }
};

}  // namespace

TEST_F(Steering, WithinTheDeadZoneNothingMovesBeyondItTheStepFollowsMouseX) {
    hold(270);  // press
    hold(285);  // 15 px is about 1.8 world units at depth 100
    EXPECT_EQ(x(), 0);
    hold(295);  // 25 px, about 3 units: beyond 2.5
    EXPECT_NEAR(x(), stepFor(10), 1e-5f);
    hold(295);  // still beyond, but the pointer did not move this frame
    EXPECT_NEAR(x(), stepFor(10), 1e-5f);
    // Released: the last held point is still beyond the dead zone, but a pointer that is not
    // held does not move "Mouse X": hovering leaves the runner where it is.
    in.setPointer({335, 300}, false);
    w.frames(1);
    in.setPointer({135, 300}, false);
    w.frames(1);
    EXPECT_NEAR(x(), stepFor(10), 1e-5f);
    // A whole screen's width of drag crosses about the whole track.
    hold(0);
    hold(30);
    const float from = x();
    hold(100);
    EXPECT_NEAR((x() - from) * 540 / 70, 3.9f, 0.05f);
}

TEST_F(Steering, TheStraightLaneClampsXAndEverySteeringFrameSetsHeightZero) {
    w.run.runner->setPosition({0, 0.7f, w.run.runner->position().z});
    float at = 270;
    auto sweep = [&](float from, float by) {
        in.setPointer({at, 300}, false);  // let go where it is, then press elsewhere
        w.frames(1);
        hold(from);
        at = from + by * 5;
        for (int i = 1; i <= 5; ++i) hold(from + by * static_cast<float>(i));
    };
    sweep(60, 80);  // about 1.7 units each
    sweep(60, 80);
    EXPECT_FLOAT_EQ(x(), 1.95f);
    EXPECT_EQ(w.run.runner->position().y, 0);
    sweep(480, -80);
    sweep(480, -80);
    sweep(480, -80);
    EXPECT_FLOAT_EQ(x(), -1.95f);
}

TEST_F(Steering, WhileInATurnAreaThePointerIsIgnoredAndTheOldDragComesBack) {
    hold(200);
    hold(240);
    Vec3 pressed = w.runner().offset, held = w.runner().curentpos;
    float before = x();
    w.runner().isInCollision = true;
    in.setPointer({400, 100}, false);
    w.frames(1);
    hold(100);  // a new press: not recorded
    hold(60);
    EXPECT_EQ(w.runner().offset, pressed);
    EXPECT_EQ(w.runner().curentpos, held);
    EXPECT_EQ(x(), before);
    w.runner().isInCollision = false;
    hold(80);  // held on: the drag recorded before the area steers
    EXPECT_EQ(w.runner().offset, pressed);
    EXPECT_NEAR(x(), before + stepFor(20), 1e-5f);
}

TEST_F(Steering, WhenStoppedNeitherForwardNorSidewaysButAPendingTurnGoesOn) {
    w.runner().speed = 10;
    ASSERT_EQ(RunWorld::state(), State::playing);
    game::CharactereController::state = State::stop;
    w.runner().rotate = true;
    Vec3 before = w.run.runner->position();
    hold(100);
    hold(300);
    hold(500);
    w.frames(30);
    EXPECT_EQ(w.run.runner->position(), before);
    // Turning toward the right-hand target: the runner's forward swings round to +x.
    EXPECT_NEAR(w.run.runner->forward().x, 1, 1e-3f);
}

TEST(Runner, MovesForwardAtItsSpeedOnlyAfterTheTapToPlay) {
    RunWorld w;
    w.load();
    EXPECT_EQ(RunWorld::state(), State::stop);
    w.seconds(1);
    EXPECT_EQ(w.run.runner->position().z, 0);
    w.level().gameStart();
    w.seconds(1);
    EXPECT_NEAR(w.run.runner->position().z, 10, 1e-3f);
}

namespace {
struct TurnCase {
    const char* tag;
    float minZ, maxZ;
    Vec3 heading;  // the runner's forward once the turn has settled
};
}  // namespace

class Turning : public ::testing::TestWithParam<TurnCase> {};

TEST_P(Turning, AfterTheMarkerTheClampActsOnWorldZ) {
    const TurnCase& c = GetParam();
    RunWorld w;
    w.start = {0, 0, 108};
    w.track = [&](content::RunKit& kit) {
        kit.corner();
        kit.turned(1, 2, 60);
        kit.turned(-1, 2, 60);
        kit.turnMarker(c.tag, 112.5f);
    };
    w.play();
    ASSERT_TRUE(w.runUntil([&] { return !w.runner().forward; }, 2));
    EXPECT_EQ(w.runner().offset, Vec3::zero());
    EXPECT_EQ(w.runner().curentpos, Vec3::zero());
    float zAtTurn = w.run.runner->position().z;
    EXPECT_GT(zAtTurn, 111);
    EXPECT_LT(zAtTurn, 114);
    w.seconds(1);
    EXPECT_NEAR(w.run.runner->forward().x, c.heading.x, 1e-2f);
    EXPECT_NEAR(w.run.runner->forward().z, c.heading.z, 1e-2f);

    auto& in = w.engine.input();
    float lowest = 1e9f, highest = -1e9f;
    auto drag = [&](float from, float to, float by) {
        in.setPointer({from, 300}, true);
        w.frames(1);
        for (float px = from; by > 0 ? px < to : px > to; px += by) {
            in.setPointer({px, 300}, true);
            w.frames(1);
            lowest = std::min(lowest, w.run.runner->position().z);
            highest = std::max(highest, w.run.runner->position().z);
            EXPECT_EQ(w.run.runner->position().y, 0);
        }
        in.setPointer({to, 300}, false);
        w.frames(1);
    };
    // Each sweep moves about 2.2 units; four of them reach both ends of the lane.
    drag(20, 520, 40);
    drag(520, 20, -40);
    drag(520, 20, -40);
    drag(20, 520, 40);
    EXPECT_FLOAT_EQ(lowest, c.minZ);
    EXPECT_FLOAT_EQ(highest, c.maxZ);
    // Off the first straight every steering frame writes the held point to the debug log.
    EXPECT_GT(w.logged(w.runner().curentpos.str()), 0u);
}

INSTANTIATE_TEST_SUITE_P(Markers, Turning,
                         ::testing::Values(TurnCase{"right", 111, 114, {1, 0, 0}},
                                           TurnCase{"right1", 111, 114, {0, 0, 1}},
                                           TurnCase{"left", 111, 114.5f, {-1, 0, 0}}),
                         [](const auto& param) { return std::string(param.param.tag); });

TEST(Runner, StraightAfterATurnBringsBackTheXLaneAndKeepsTheRotation) {
    RunWorld w;
    w.load();
    auto& r = w.runner();
    auto marker = [&](const char* tag) {
        auto o = w.scene().create(tag);
        o->setTag(tag);
        r.onTriggerEnter(*o);
    };
    marker("right");
    EXPECT_TRUE(r.rotate);
    EXPECT_FALSE(r.forward);
    EXPECT_EQ(r.t, -1);
    marker("stright");
    EXPECT_TRUE(r.rotate);
    EXPECT_TRUE(r.forward);
    EXPECT_FALSE(r.left);
    EXPECT_EQ(r.minx, -1.95f);
    EXPECT_EQ(r.maxx, 1.95f);
    marker("left");
    EXPECT_TRUE(r.left);
    EXPECT_EQ(r.t, 1);
    EXPECT_EQ(r.maxx, 114.5f);
}

TEST(Speed, TwoBoostsASecondApartAddUpAndEachResetSetsTwelve) {
    RunWorld w;
    w.play();
    auto& r = w.runner();
    r.changeSpped(10);
    EXPECT_EQ(r.speed, 20);
    w.seconds(1);
    r.changeSpped(10);
    EXPECT_EQ(r.speed, 30);
    w.seconds(0.98);
    EXPECT_EQ(r.speed, 30);
    w.seconds(0.04);
    EXPECT_EQ(r.speed, 12);  // two seconds after the first boost, not back to 10
    r.speed = 15;
    w.seconds(1);
    EXPECT_EQ(r.speed, 12);  // the second boost's own reset
}

TEST(Speed, APadOnTheTrackBoostsTheRunnerAndShowsTheSpeedEffect) {
    RunWorld w;
    w.track = [](content::RunKit& kit) { kit.speedPad({0, 0, 5}); };
    w.play();
    ASSERT_TRUE(w.runUntil([&] { return w.runner().speed == 20; }, 1));
    EXPECT_EQ(w.plays(w.tower().speedUp), 1);
    EXPECT_TRUE(w.run.speedEffect->activeSelf());
    w.seconds(1.05);
    EXPECT_FALSE(w.run.speedEffect->activeSelf());
    EXPECT_EQ(w.logged("Yeaaaaah Speeeed"), 1u);  // the runner's own trigger, a little later
    EXPECT_EQ(w.errors(), 0u);
}
