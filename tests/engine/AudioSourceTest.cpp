// Sounds as the scene asks for them: pickups in a row climb in pitch, and a looping source is
// the scene's music, carried over to a next scene that plays the same loop.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/Scene.h"

using namespace eng;

TEST(AudioSource, PickupsInARowClimbASemitoneEachUpToAnOctaveAndAPauseStartsAgain) {
    Engine engine;
    AudioSource* pickup = nullptr;
    engine.scenes().add("run", [&](Scene& s) {
        pickup = &s.create("Pickup")->addComponent<AudioSource>();
        pickup->clip = "collect";
        pickup->risingPitch = true;
    });
    engine.start();
    engine.frame(1.0f / 60);
    std::vector<float> heard;
    for (int i = 0; i < 15; ++i) {
        pickup->play();
        heard.push_back(engine.audio().take().back().pitch);
        engine.runFor(0.25, 1.0f / 60);
    }
    EXPECT_FLOAT_EQ(heard[0], 1);
    EXPECT_NEAR(heard[1], std::exp2(1.0f / 12), 1e-5f);
    EXPECT_NEAR(heard[12], 2, 1e-5f);
    EXPECT_NEAR(heard[14], 2, 1e-5f);  // no higher than an octave
    engine.runFor(1.5, 1.0f / 60);
    pickup->play();
    EXPECT_FLOAT_EQ(engine.audio().take().back().pitch, 1);
    EXPECT_FLOAT_EQ(pickup->lastPitch(), 1);
}

TEST(AudioSource, ALoopingSourceIsTheMusicWhileItsSceneLasts) {
    Engine engine;
    auto withMusic = [](Scene& s) {
        auto& loop = s.create("Music")->addComponent<AudioSource>();
        loop.clip = "music";
        loop.loop = true;
    };
    engine.scenes().add("menu", withMusic);
    engine.scenes().add("shop", withMusic);
    engine.scenes().add("loading", [](Scene& s) { s.create("Quiet"); });
    engine.start();
    engine.frame(1.0f / 60);
    EXPECT_EQ(engine.audio().music(), "music");
    EXPECT_TRUE(engine.audio().take().empty());  // music is not a one-shot sound
    engine.scenes().load("shop");
    engine.frame(1.0f / 60);
    EXPECT_EQ(engine.audio().music(), "music");
    engine.scenes().load("loading");
    engine.frame(1.0f / 60);
    EXPECT_EQ(engine.audio().music(), "");
}
