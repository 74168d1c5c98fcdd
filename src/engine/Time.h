#pragma once
#include <cstdint>

namespace eng {

/// Frame time as game code sees it.
struct Time {
    double time = 0;      ///< seconds since the game started, as of this frame
    float deltaTime = 0;  ///< duration of this frame in seconds
    std::uint64_t frame = 0;
    float fixedDeltaTime = 1.0f / 60.0f;
    /// How fast game time runs against real time; 0 pauses the game (see `Engine::frame`).
    float timeScale = 1;
    float unscaledDeltaTime = 0;  ///< the frame's real duration, also while paused
    double unscaledTime = 0;
};

}  // namespace eng
