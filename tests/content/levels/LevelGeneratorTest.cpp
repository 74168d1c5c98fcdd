// The seeded level generator: repeatable, always within the track rules, harder as it goes.
#include <gtest/gtest.h>

#include "content/levels/LevelCheck.h"
#include "content/levels/LevelGenerator.h"
#include "content/levels/LevelLoader.h"

using namespace content;

TEST(LevelGenerator, TheSameSeedGivesTheSameLevel) {
    EXPECT_EQ(LevelGenerator::generate(20, 7), LevelGenerator::generate(20, 7));
    EXPECT_NE(LevelGenerator::generate(20, 7), LevelGenerator::generate(20, 8));
    EXPECT_NE(LevelGenerator::generate(20, 7), LevelGenerator::generate(21, 7));
}

TEST(LevelGenerator, EveryLevelKeepsTheRulesAndLaterOnesAreHarder) {
    auto measure = [](int number, std::uint64_t seed) {
        LevelLoad load = LevelLoader::parse(LevelGenerator::generate(number, seed), std::to_string(number) + ".json");
        EXPECT_TRUE(load.ok()) << number << ": " << load.errors[0].text();
        if (!load.ok()) return 0.0f;
        auto errors = LevelCheck::check(*load.level);
        EXPECT_TRUE(errors.empty()) << errors[0].text();
        float walls = 0;
        for (const LevelObject* w : load.level->all(ObjectKind::Wall)) walls += w->height;
        return load.level->length() + 10 * walls + 20 * load.level->speed;
    };
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        float early = 0, late = 0;
        for (int n = 13; n <= 56; ++n) {
            float m = measure(n, seed);
            if (n <= 24) early += m;
            if (n >= 45) late += m;
        }
        EXPECT_GT(late, early * 1.2f) << seed;
    }
}
