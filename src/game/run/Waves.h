#pragma once
#include <cstddef>
#include <vector>

namespace game {

/// The wave heights of one moment, by vertex index. A water vertex's height depends only on its
/// index, the time and the pool's shake speed, so the pools of a level share one table: each
/// frame the noise is worked out once for as many vertices as the largest pool has.
class Waves {
public:
    /// Heights 0..1 of vertices 0 … count-1 at time `t`, valid until the next call.
    const float* heights(float t, float shakeSpeed, std::size_t count);

private:
    float time_ = 0, shakeSpeed_ = 0;
    std::size_t valid_ = 0;  // heights worked out for this time and speed
    std::vector<float> heights_;
};

}  // namespace game
