// Pausing: a time scale of 0 stops the game while the overlay keeps answering.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Body.h"
#include "engine/BoxCollider.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "tween/Tweens.h"

using namespace eng;

namespace {

constexpr float kDt = 1.0f / 60;

// Steps the way the game's components do: a fixed amount per frame, one scaled by frame
// time, a timed call and a routine, and it counts its hooks.
class Walker : public Behaviour<Walker> {
public:
    std::vector<std::string> events;
    int frames = 0;

    void onFrame() override {
        ++frames;
        // The x step is fixed, so it would creep on if onFrame were still called during a pause.
        // The z step follows deltaTime and would give away a frame time that is not zero.
        object().translate({0.01f, 0, time().deltaTime});
    }
    // Stamped with the walker's own frame count, which stands still during a pause, so paused and
    // unpaused runs can be compared directly.
    void ping() { events.push_back("ping@" + std::to_string(frames)); }
    Routine steps() {
        for (int i = 0; i < 3; ++i) {
            co_await wait(0.25f);
            events.push_back("step" + std::to_string(i) + "@" + std::to_string(frames));
        }
    }
    const Operations& operations() const override {
        static const Operations ops = Operations().add("ping", &Walker::ping).add("steps", &Walker::steps);
        return ops;
    }
};

struct World {
    // Declared first and so destroyed last, after the handles below that refer to objects in its
    // scene.
    Engine engine;
    Ref<Walker> walker;
    Ref<SceneObject> falling, slider;
    int clicks = 0;

    World() {
        engine.scenes().add("main", [this](Scene& s) {
            // The builder runs again on each load of "main" and refills these handles, so after a
            // reload they point into the new scene.
            walker = s.create("walker")->addComponent<Walker>().self();
            auto floor = s.create("floor");
            floor->setLocalPosition({5, -0.5f, 0});
            floor->addComponent<BoxCollider>().size = {4, 1, 4};
            falling = s.create("box");
            falling->setLocalPosition({5, 3, 0});
            falling->addComponent<BoxCollider>();
            falling->addComponent<Body>();
            slider = s.create("slider");
            auto button = s.create("resume");
            // The listener captures this, so a World must not be copied or moved once it is built.
            button->addComponent<Button>().addListener([this] {
                ++clicks;
                engine.setTimeScale(1);
            });
        });
        engine.start();
        engine.frame(kDt);
        // Scheduled after the first frame, so the delays count from 1/60 of a second. A reload
        // does not repeat these three calls, since they are not part of the builder.
        walker->invoke("ping", 0.4f);
        walker->startRoutine("steps");
        engine.system<tween::Tweens>().move(slider, {0, 10, 0}, 1.0f);
    }

    // Everything a player could see move, in one line.
    std::string state() const {
        // Only game time goes into the line. Unscaled time is left out because it keeps running
        // during a pause and would make every comparison fail.
        auto p = walker->object().position();
        auto f = falling->position();
        auto s = slider->position();
        std::string out = std::to_string(p.x) + "," + std::to_string(p.z) + " box " + std::to_string(f.y) + " slider " +
                          std::to_string(s.y) + " t " + std::to_string(engine.time().time);
        for (auto& e : walker->events) out += " " + e;
        return out;
    }
};

}  // namespace

TEST(Pause, NothingInTheGameAdvancesWhilePaused) {
    World w;
    // Eleven frames in all reach about 0.18 seconds, before the first routine step at 0.27, so
    // every timed item is still pending when the pause begins.
    w.engine.run(10, kDt);
    const std::string before = w.state();
    const int frames = w.walker->frames;
    w.engine.setTimeScale(0);
    EXPECT_TRUE(w.engine.paused());
    w.engine.run(120, kDt);  // two seconds: every timed call, routine step and tween would be due
    EXPECT_EQ(w.state(), before);
    EXPECT_EQ(w.walker->frames, frames);
    EXPECT_FLOAT_EQ(w.engine.time().deltaTime, 0);
    // The 11 frames before the pause and 120 during it add up to 131/60, about 2.18 seconds.
    EXPECT_GT(w.engine.time().unscaledTime, 2.0);
}

TEST(Pause, ResumeContinuesExactlyAsIfNeverPaused) {
    World paused, straight;
    // At frame 21 step0 has already fired, while ping, two more steps and the rest of the tween
    // are pending, so the pause cuts through work half done.
    paused.engine.run(20, kDt);
    straight.engine.run(20, kDt);
    paused.engine.setTimeScale(0);
    paused.engine.run(45, kDt);
    paused.engine.setTimeScale(1);
    for (int i = 0; i < 90; ++i) {
        paused.engine.frame(kDt);
        straight.engine.frame(kDt);
        // Compared on every frame, and ASSERT stops at the first difference, so the message names
        // the frame where the two runs part.
        ASSERT_EQ(paused.state(), straight.state()) << "frame " << i << " after resuming";
    }
    // Due times count from 1/60: 0.25 more is 16/60, and each further wait adds 15 frames, giving
    // 31 and 46. ping at 1/60 + 0.4 is 25/60. The 45 paused frames do not shift any of them.
    EXPECT_EQ(paused.walker->events, (std::vector<std::string>{"step0@16", "ping@25", "step1@31", "step2@46"}));
    EXPECT_FLOAT_EQ(paused.slider->position().y, 10);
}

TEST(Pause, ButtonsAnswerAndInputIsTakenWhilePaused) {
    World w;
    w.engine.setTimeScale(0);
    w.engine.input().setPointer({100, 200}, true);
    // The pointer is set before this frame and checked after it, so the test covers a paused frame
    // handling input.
    w.engine.frame(kDt);
    EXPECT_TRUE(w.engine.input().button());
    EXPECT_EQ(w.engine.input().pointerPosition().x, 100);
    w.engine.scene().find("resume")->getComponent<Button>()->click();
    EXPECT_EQ(w.clicks, 1);
    // The listener runs inside click(), so the pause is over before another frame has passed.
    EXPECT_FALSE(w.engine.paused());
    const int frames = w.walker->frames;
    w.engine.frame(kDt);
    EXPECT_EQ(w.walker->frames, frames + 1);
}

TEST(Pause, ASceneLoadStillHappensAndRunForEnds) {
    World w;
    // A negative scale counts as paused; game time does not run backwards.
    w.engine.setTimeScale(-3);
    EXPECT_TRUE(w.engine.paused());
    w.engine.scenes().load("main");
    w.engine.runFor(0.5, kDt);       // ends although game time stands still
    EXPECT_EQ(w.walker->frames, 0);  // the new scene's walker has not had a frame yet
    EXPECT_EQ(w.engine.scene().name(), "main");
}

TEST(Pause, ASlowerTimeScaleSlowsGameTime) {
    World w;
    w.engine.setTimeScale(0.5f);
    w.engine.run(59, kDt);
    // The first frame ran at full speed in the constructor; the other 59 count half, which gives
    // about 0.508 seconds.
    EXPECT_NEAR(w.engine.time().time, kDt + 59 * kDt * 0.5, 1e-5);
    // At half speed 0.25 seconds takes 30 frames and 0.4 takes 48, each on top of the first frame:
    // 31 and 49. step1 would come at frame 61, one past the 60 that have run.
    EXPECT_EQ(w.walker->events, (std::vector<std::string>{"step0@31", "ping@49"}));
}
