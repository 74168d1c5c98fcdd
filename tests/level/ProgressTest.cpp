// The progress bar and the stored score holder.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "game/Statics.h"
#include "game/level/GameData.h"
#include "game/run/SliderController.h"

using namespace eng;

namespace {

// Builds a scene with a runner, an ending and a bar, and checks how full the bar is for a given
// runner position. The first frame runs in the constructor and fixes the runner's start at z = 5,
// from which the distances are measured. After that fillAt moves the runner and steps one frame,
// since the bar follows only when a frame runs. The GameData test needs no scene and works on a
// bare store.
struct Track {
    Engine engine;
    Ref<SceneObject> runner;
    Ref<Image> bar;

    explicit Track(Vec3 ending) {
        game::resetStatics();
        engine.log().capture();
        engine.scenes().add("track", [=, this](Scene& s) {
            runner = s.create("Runner");
            runner->setTag("Player");
            runner->setPosition({0, 0, 5});
            auto end = s.create("End");
            end->setTag("Ending");
            end->setPosition(ending);
            auto& img = s.create("Bar")->addComponent<Image>();
            img.filled = true;
            // The component comes back as a plain reference; pairing its address with its life
            // token gives a ref that outlives this builder.
            bar = Ref<Image>(&img, img.life());
            s.create("Progress")->addComponent<game::SliderController>().imgSlider = bar;
        });
        engine.start();
        engine.frame(1.0f / 60);
    }
    float fillAt(Vec3 p) {
        runner->setPosition(p);
        engine.frame(1.0f / 60);
        return bar->fillAmount();
    }
};

}  // namespace

TEST(ProgressBar, FillsWithTheStraightLineDistanceFromTheStart) {
    // From 5 to 105 the way is 100 units, so the bar shows the distance from the start divided by
    // 100.
    Track t({0, 0, 105});
    EXPECT_EQ(t.bar->fillAmount(), 0.0f);
    EXPECT_NEAR(t.fillAt({0, 0, 55}), 0.5f, 1e-6f);
    // 30 sideways and 40 ahead of the start give a distance of 50, the same half as above.
    EXPECT_NEAR(t.fillAt({30, 0, 45}), 0.5f, 1e-6f);  // straight-line, not along the track
    EXPECT_EQ(t.fillAt({0, 0, 105}), 1.0f);
    // 295 / 100 is cut to 1. The next line shows that direction does not matter either: 500 units
    // sideways also fill the bar.
    EXPECT_EQ(t.fillAt({0, 0, 300}), 1.0f);
    EXPECT_EQ(t.fillAt({-500, 0, 5}), 1.0f);
    EXPECT_TRUE(t.engine.log().errors().empty());
}

TEST(ProgressBar, AnEndingAtTheStartShowsAFullBar) {
    // The whole way is 0 units long here, and a plain division would give 0 / 0, which is not a
    // number.
    Track t({0, 0, 5});
    EXPECT_EQ(t.bar->fillAmount(), 1.0f);
    EXPECT_EQ(t.fillAt({0, 0, 9}), 1.0f);
    EXPECT_FALSE(std::isnan(t.bar->fillAmount()));
}

TEST(GameData, ScoreIsLoadedOnFirstUseAndWrittenWhenSet) {
    Log log;
    PrefStore prefs(log);
    game::resetStatics();
    prefs.setInt("score", 7);
    EXPECT_EQ(game::GameData::score(prefs), 7);
    prefs.setInt("score", 8);  // loaded once: a later write by someone else is not seen
    EXPECT_EQ(game::GameData::score(prefs), 7);
    game::GameData::setScore(prefs, 11);
    EXPECT_EQ(game::GameData::score(prefs), 11);
    EXPECT_EQ(prefs.getInt("score"), 11);
    // Clearing the statics also forgets the loaded score, so the next read goes to the store
    // again; the new store has no score and gives 0.
    game::resetStatics();
    PrefStore fresh(log);
    EXPECT_EQ(game::GameData::score(fresh), 0);
}
