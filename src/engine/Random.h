#pragma once
#include <cstdint>

namespace eng {

/// The one seedable random source of the game (PCG32), so a headless run repeats exactly.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) { reseed(seed); }
    void reseed(std::uint64_t seed);

    std::uint32_t next();
    /// An integer in [min, maxExclusive); `min` when the range is empty.
    int range(int min, int maxExclusive);
    /// A float in [min, max], both included.
    float range(float min, float max);
    /// A float in [0, 1].
    float value();

private:
    std::uint64_t state_ = 0;
    std::uint64_t inc_ = 0;
};

}  // namespace eng
