#pragma once
#include <cstdint>
#include <deque>
#include <random>

#include "engine/Input.h"

namespace eng {
class Engine;
}

namespace app {

/// Makes the autoplayer's input more like a person's, by a skill level from 0 (a beginner) to
/// 1 (the autoplayer itself): what it does reaches the game after a reaction delay, each
/// drag is off by a steering error, and now and then a lane change comes late (the pointer
/// stays put for a moment). The same seed gives the same hands.
class HumanHands {
public:
    HumanHands(float skill, std::uint64_t seed);

    /// Called once the autoplayer has set the next frame's input: replaces it.
    void apply(eng::Engine& engine);

    int delayFrames() const { return delay_; }

private:
    float skill_;
    int delay_;
    std::mt19937_64 random_;
    std::deque<eng::Input::Feed> queue_;
    eng::Input::Feed last_;  // what the game was given last
    eng::Vec2 lastWanted_;   // what the autoplayer wanted then
    int frozen_ = 0;         // frames a late lane change still holds the pointer
};

}  // namespace app
