#pragma once
#include <cstdint>
#include <string>

namespace content {

/// Makes level files from a seed: the same level number and seed always give the same text.
/// A level is laid out in short stretches (cube runs, lane choices, walls, pools, coins,
/// pickups), harder as the number grows, and every result keeps `LevelCheck`'s rules.
class LevelGenerator {
public:
    /// The variants the level tool tries for one number: enough that one fits the difficulty
    /// curve even where most variants are far easier or far harder.
    static constexpr int kVariants = 30;

    /// The file text of level `number` (1 … 99); `variant` picks another layout from the same
    /// seed (the level tools try variants until the autoplayer wins one).
    static std::string generate(int number, std::uint64_t seed, int variant = 0);
};

}  // namespace content
