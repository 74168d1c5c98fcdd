#pragma once
#include <cstdint>

namespace eng {

/// The one seedable random source of the game (PCG32), so a headless run repeats exactly.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) { reseed(seed); }
    void reseed(std::uint64_t seed);

    /// The whole generator state, so a replay can pick the sequence up where a run was.
    struct State {
        std::uint64_t state = 0, inc = 0;
        bool operator==(const State&) const = default;
    };
    State save() const { return {state_, inc_}; }
    /// Continues from a saved state; the increment is made odd, as the generator needs.
    void restore(State s) {
        state_ = s.state;
        inc_ = s.inc | 1u;
    }

    std::uint32_t next();
    /// An integer in [min, maxExclusive); `min` when the range is empty.
    int range(int min, int maxExclusive);
    /// A float in [min, max], both included.
    float range(float min, float max);
    /// A float in [0, 1].
    float value();

    /// A float in [0, 1] that depends on `n` alone: for looks placed or scattered the same way
    /// every time, without taking numbers from the game's sequence.
    static float hash01(std::uint32_t n) {
        n = (n ^ 61u) ^ (n >> 16);
        n *= 9u;
        n ^= n >> 4;
        n *= 0x27d4eb2du;
        n ^= n >> 15;
        return static_cast<float>(n & 0xffffu) / 65535.0f;
    }

private:
    std::uint64_t state_ = 0;
    std::uint64_t inc_ = 0;
};

}  // namespace eng
