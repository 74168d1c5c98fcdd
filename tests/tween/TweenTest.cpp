// The tween engine driven through the real frame loop.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "tween/Tweens.h"

using namespace eng;
using tween::Ease;

namespace {

// Tests count time in these frames: 30 of them are 0.5 s, 60 are one second.
constexpr float kDt = 1.0f / 60;

// An engine with one scene holding a box to move and an icon to fade. The constructor starts the
// engine and runs a frame, so both references are filled before a test uses them. The scene
// callback captures `this`, so a World has to stay where it was built.
struct World {
    Engine engine;
    Ref<SceneObject> box;
    Ref<Image> image;

    World() {
        engine.log().capture();
        engine.scenes().add("tweens", [this](Scene& s) {
            box = s.create("box");
            auto& img = s.create("icon")->addComponent<Image>();
            image = Ref<Image>(&img, img.life());
        });
        engine.start();
        engine.frame(kDt);
    }
    tween::Tweens& tweens() { return engine.system<tween::Tweens>(); }
};

// Linear plus ten families in their In, Out and InOut forms, 31 in all. A curve added to the enum
// is tested only once it is listed here too.
constexpr Ease kAll[] = {
    Ease::Linear,      Ease::InQuad,    Ease::OutQuad,    Ease::InOutQuad,    Ease::InCubic,  Ease::OutCubic,
    Ease::InOutCubic,  Ease::InQuart,   Ease::OutQuart,   Ease::InOutQuart,   Ease::InQuint,  Ease::OutQuint,
    Ease::InOutQuint,  Ease::InSine,    Ease::OutSine,    Ease::InOutSine,    Ease::InExpo,   Ease::OutExpo,
    Ease::InOutExpo,   Ease::InCirc,    Ease::OutCirc,    Ease::InOutCirc,    Ease::InBack,   Ease::OutBack,
    Ease::InOutBack,   Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, Ease::InBounce, Ease::OutBounce,
    Ease::InOutBounce,
};

}  // namespace

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndIsContinuousNearItsEnds) {
    for (Ease e : kAll) {
        SCOPED_TRACE(static_cast<int>(e));
        // Exact comparison on purpose: a tween that ends must land on its target, not merely near
        // it.
        EXPECT_EQ(tween::ease(e, 0), 0.0f);
        EXPECT_EQ(tween::ease(e, 1), 1.0f);
        // The formulas themselves meet the end points: no jump just inside them.
        EXPECT_NEAR(tween::ease(e, 1e-6f), 0.0f, 2e-3f);
        // The tolerance leaves room for curves that are steep or slightly off at an end: OutCirc
        // at 1e-6 is already about sqrt(2e-6) = 0.0014, and InExpo near zero is about 1/1024.
        EXPECT_NEAR(tween::ease(e, 1 - 1e-6f), 1.0f, 2e-3f);
    }
}

// The values follow from the usual formulas. InOutCubic at 0.75 is 1 - 0.5^3 / 2 = 0.9375, InExpo
// at 0.5 is 2^-5 = 1/32, and OutBounce at 0.5 is 7.5625 * (0.5 - 1.5/2.75)^2 + 0.75 = 0.765625.
TEST(Ease, KnownValuesInsideTheCurve) {
    struct Case {
        Ease e;
        float t, value;
    } cases[] = {
        {Ease::Linear, 0.25f, 0.25f},       {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},      {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.75f, 0.9375f}, {Ease::InSine, 0.5f, 1 - std::sqrt(0.5f)},
        {Ease::InOutSine, 0.5f, 0.5f},      {Ease::InExpo, 0.5f, 1.0f / 32},
        {Ease::InOutExpo, 0.5f, 0.5f},      {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
        {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InOutBounce, 0.5f, 0.5f},
        {Ease::InOutBack, 0.5f, 0.5f},
    };
    for (const auto& c : cases) EXPECT_NEAR(tween::ease(c.e, c.t), c.value, 1e-5f) << static_cast<int>(c.e);
    EXPECT_LT(tween::ease(Ease::InBack, 0.2f), 0.0f);      // pulls back before it goes
    EXPECT_GT(tween::ease(Ease::OutBack, 0.8f), 1.0f);     // overshoots before it settles
    EXPECT_GT(tween::ease(Ease::OutElastic, 0.1f), 1.0f);  // springs past the end
}

// The "ease" prefix is optional and letter case does not matter.
TEST(Ease, CurvesByName) {
    EXPECT_EQ(tween::easeFromName("linear"), Ease::Linear);
    EXPECT_EQ(tween::easeFromName("easeOutQuad"), Ease::OutQuad);
    EXPECT_EQ(tween::easeFromName("InOutBounce"), Ease::InOutBounce);
    EXPECT_EQ(tween::easeFromName("EASEINBACK"), Ease::InBack);
    EXPECT_EQ(tween::easeFromName("wobble"), std::nullopt);
    // The prefix with nothing after it names no curve.
    EXPECT_EQ(tween::easeFromName("ease"), std::nullopt);
}

TEST(Tweens, AMoveEndsExactlyAtItsPointOnTheFrameItIsDueAndCompletesOnce) {
    World w;
    int done = 0;
    w.tweens().move(w.box, {3, 4, 5}, 0.5f).setEase(Ease::Linear).onComplete([&] { ++done; });
    // 15 frames are 0.25 s, half of the move, so a linear curve stands at half of (3, 4, 5).
    w.engine.run(15, kDt);
    EXPECT_NEAR(w.box->position().x, 1.5f, 1e-4f);
    EXPECT_NEAR(w.box->position().z, 2.5f, 1e-4f);
    w.engine.run(14, kDt);  // 29 frames: not there yet
    EXPECT_NE(w.box->position(), (Vec3{3, 4, 5}));
    EXPECT_EQ(done, 0);
    w.engine.frame(kDt);  // the 30th frame is 0.5 s
    // Thirty float steps of 1/60 need not add up to exactly 0.5, yet the move must be finished on
    // this frame and sit exactly on its point.
    EXPECT_EQ(w.box->position(), (Vec3{3, 4, 5}));
    EXPECT_EQ(done, 1);
    w.engine.run(10, kDt);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(w.tweens().activeCount(), 0u);
}

TEST(Tweens, ATargetDestroyedMidTweenEndsItWithoutItsCompletion) {
    World w;
    int done = 0;
    auto t = w.tweens().move(w.box, {10, 0, 0}, 1).onComplete([&] { ++done; });
    w.engine.run(10, kDt);
    EXPECT_TRUE(t.active());
    w.engine.scene().destroy(*w.box);
    // Runs well past the one second the move would have taken, so a late completion would be
    // noticed.
    w.engine.run(60, kDt);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(t.active());
    EXPECT_EQ(w.tweens().activeCount(), 0u);
    EXPECT_TRUE(w.engine.log().errors().empty());
}

TEST(Tweens, AFailingCompletionIsReportedAndTheOthersGoOn) {
    World w;
    auto other = w.engine.scene().create("other");
    int done = 0;
    w.tweens().move(w.box, {1, 0, 0}, 0.1f).onComplete([] { throw NullReference("coin"); });
    w.tweens().move(other, {2, 0, 0}, 0.1f).onComplete([&] { ++done; });
    // Both moves are due after 6 frames, so ten frames cover the throwing completion and the one
    // that must still run.
    w.engine.run(10, kDt);
    EXPECT_EQ(done, 1);
    ASSERT_EQ(w.engine.log().errors().size(), 1u);
    EXPECT_NE(w.engine.log().errors()[0].find("tween completion"), std::string::npos);
}

TEST(Tweens, TheFastRotationTurnsTheShortWayFromAStartSetAtOnce) {
    struct Case {
        Vec3 from, to;
        float halfway;  // z angle at half time, 0..360
        float end;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 180}, 90, 180},                                    // the settings button's spin
        {{0, 0, 350}, {0, 0, 10}, 0, 10},                                     // across zero, not the long way round
        {{0, 0, 10}, {0, 0, 350}, 0, 350},   {{0, 0, 0}, {0, 0, 720}, 0, 0},  // no full turns
        {{0, 0, 90}, {0, 0, -90}, 180, 270},                                  // half a turn: the positive way
    };
    for (const auto& c : cases) {
        World w;
        // No case starts at 45, so finding `from` right after the call, before any frame, proves
        // that the call itself sets the start.
        w.box->setEulerAngles({0, 0, 45});
        w.tweens().rotate(w.box, c.from, c.to, 1).setEase(Ease::Linear);
        EXPECT_NEAR(std::fmod(w.box->eulerAngles().z, 360.0f), std::fmod(c.from.z, 360.0f), 1e-2f);
        w.engine.run(30, kDt);
        float z = w.box->eulerAngles().z;
        // Shifting by one degree before fmod keeps angles just below 360 next to zero: 359.98
        // becomes -0.02 instead of missing an expected 0 by a full turn.
        EXPECT_NEAR(std::fmod(z + 1, 360.0f) - 1, c.halfway, 0.05f) << c.from.z << " -> " << c.to.z;
        w.engine.run(30, kDt);
        // Compared as rotations, so that -90 and 270 count as the same end.
        EXPECT_LT(Quat::angle(w.box->rotation(), Quat::euler(0, 0, c.end)), 0.01f);
    }
}

TEST(Tweens, AFadeMovesTheImagesAlphaFromWhereItIs) {
    World w;
    w.image->setAlpha(0);
    w.tweens().fade(w.image, 1, 0.25f).setEase("linear");
    // 6 frames are 0.1 s of 0.25 s, hence alpha 0.4; the next 9 complete the 15 that the fade
    // needs.
    w.engine.run(6, kDt);
    EXPECT_NEAR(w.image->alpha(), 0.4f, 1e-4f);
    w.engine.run(9, kDt);
    EXPECT_EQ(w.image->alpha(), 1.0f);
    w.tweens().fade(w.image, 0, 0.25f);  // the default curve, still ending exactly
    w.engine.run(15, kDt);
    EXPECT_EQ(w.image->alpha(), 0.0f);
}

TEST(Tweens, ATweenStartedByACompletionTakesItsFirstStepInTheNextFrame) {
    World w;
    auto& tw = w.tweens();
    tw.move(w.box, {1, 0, 0}, 1.0f / 60).setEase(Ease::Linear).onComplete([&] {
        // Six units in 0.1 s is one unit per frame. After the first frame y must still be 0, and
        // after the second it is 1, so the new tween neither steps at once nor loses a frame.
        tw.move(w.box, {1, 6, 0}, 0.1f).setEase(Ease::Linear);
    });
    w.engine.frame(kDt);
    EXPECT_EQ(w.box->position(), (Vec3{1, 0, 0}));
    w.engine.frame(kDt);
    EXPECT_NEAR(w.box->position().y, 1, 1e-4f);
}

TEST(Tweens, SnappingRoundsToWholeUnitsAndACancelledTweenStaysWhereItIs) {
    World w;
    w.tweens().move(w.box, {2.6f, 0, 0}, 0.5f).setEase(Ease::Linear).setSnapping(true);
    w.engine.run(10, kDt);  // 0.87 -> 1
    EXPECT_EQ(w.box->position().x, 1.0f);
    w.engine.run(20, kDt);
    // Snapping applies to the end point as well: 2.6 ends as 3.
    EXPECT_EQ(w.box->position().x, 3.0f);
    int done = 0;
    auto t = w.tweens().move(w.box, {0, 0, 0}, 1).onComplete([&] { ++done; });
    w.engine.run(5, kDt);
    Vec3 at = w.box->position();
    t.cancel();
    t.setEase(Ease::InBack);  // a handle of an ended tween does nothing
    // Longer than the full second of the cancelled move, so neither a late step nor its completion
    // could go unseen.
    w.engine.run(90, kDt);
    EXPECT_EQ(w.box->position(), at);
    EXPECT_EQ(done, 0);
}
