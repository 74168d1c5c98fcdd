// The human-like player: its hands give what the autoplayer does late and off by an error,
// the same way for the same seed; at full skill they change nothing.
#include <gtest/gtest.h>

#include "app/Game.h"
#include "app/editor/HumanHands.h"
#include "engine/Engine.h"

namespace {

// The pointers the game is given for a steady drag to the right, one pixel a frame.
std::vector<eng::Input::Feed> drag(float skill, std::uint64_t seed) {
    auto engine = app::makeGame({});
    app::HumanHands hands(skill, seed);
    std::vector<eng::Input::Feed> given;
    for (int f = 0; f < 120; ++f) {
        engine->input().setPointer({100.0f + static_cast<float>(f), 400}, true);
        hands.apply(*engine);
        given.push_back(engine->input().pending());
    }
    return given;
}

}  // namespace

TEST(HumanHands, AtFullSkillTheAutoplayerPlaysAsItIs) {
    const auto given = drag(1, 7);
    for (int f = 0; f < 120; ++f) EXPECT_EQ(given[f].pointer.x, 100.0f + static_cast<float>(f)) << f;
}

TEST(HumanHands, ABeginnerReactsLateAndSteersOffTheSameWayForTheSameSeed) {
    const auto given = drag(0, 7);
    app::HumanHands beginner(0, 7);
    // Nothing is held until the delay has passed.
    for (int f = 0; f < beginner.delayFrames(); ++f) EXPECT_FALSE(given[f].held) << f;
    EXPECT_TRUE(given[beginner.delayFrames()].held);
    EXPECT_EQ(given[beginner.delayFrames()].pointer.x, 100);  // the first frame of the drag, late
    // From then on the drag is not the autoplayer's: each move is off by the steering error
    // (or none while a late change holds the hand).
    const int delay = beginner.delayFrames();
    float off = 0;
    for (int f = delay; f < 120; ++f)
        off = std::max(off, std::abs(given[f].pointer.x - (100.0f + static_cast<float>(f - delay))));
    EXPECT_GT(off, 0.5f);
    EXPECT_EQ(drag(0, 7), given);
    EXPECT_NE(drag(0, 8), given);
}
