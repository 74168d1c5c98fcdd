/*
 * Steps a 64-bit state and scrambles its old value into 32 bits; each number drawn takes one
 * next() call, so call order fixes the sequence.
 */
#include "Random.h"

namespace eng {

void Random::reseed(std::uint64_t seed) {
    state_ = 0;
    inc_ = (seed << 1u) | 1u;
    next();
    state_ += 0x853c49e6748fea9bULL ^ seed;
    next();
}

std::uint32_t Random::next() {
    std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::range(int min, int maxExclusive) {
    // An empty range returns without a draw.
    if (maxExclusive <= min) return min;
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Scales by multiplying: a draw of 0x80000000 with span 6 gives 3.
    return static_cast<int>(min + static_cast<std::int64_t>((static_cast<std::uint64_t>(next()) * span) >> 32));
}

float Random::value() { return static_cast<float>(next()) / 4294967295.0f; }

float Random::range(float min, float max) { return min + (max - min) * value(); }

}  // namespace eng
