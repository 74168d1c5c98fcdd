// The wave noise: the water's heights (and so the pools' colliders and every run over water)
// depend on its exact values, so they are pinned bit for bit.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/Perlin.h"

TEST(Perlin, GivesTheSameValuesToTheLastBit) {
    struct Case {
        float x, y, expected;
    };
    // On a lattice point, in each quadrant, far out, past the permutation's wrap and at the
    // arguments a water vertex has.
    for (const Case& c : {
             Case{0x0p+0f, 0x0p+0f, 0x1p-1f},
             Case{0x1p-1f, 0x1p-2f, 0x1.584p-2f},
             Case{-0x1p-1f, -0x1.8p-1f, 0x1.c24p-3f},
             Case{0x1.d9999ap+1f, -0x1.88p+3f, 0x1.4984bcp-1f},
             Case{0x1.ffp+7f, 0x1.008p+8f, 0x1.2p-1f},
             Case{-0x1.f42666p+9f, 0x1.346666p+6f, 0x1.a5688ap-2f},
             Case{0x1.8b0a3ep+3f, 0x1.a36e2ep-14f, 0x1.2b4c2p-2f},
             Case{0x1.e848p+19f, 0x1.cp+1f, 0x1.8p-2f},
             Case{0x1.3eb852p+0f, 0x1.af999cp+5f, 0x1.ef199cp-2f},
         }) {
        const float got = eng::perlin(c.x, c.y);
        EXPECT_EQ(std::memcmp(&got, &c.expected, sizeof got), 0) << c.x << " " << c.y << ": " << got;
    }
}
