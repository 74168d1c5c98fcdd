// Floating-point numbers as the game's files write and read them.
#include <gtest/gtest.h>

#include <limits>

#include "engine/FloatText.h"

using eng::FloatText;

TEST(FloatText, NumbersAreWrittenShortAndReadBackTheSame) {
    struct Case {
        double v;
        const char* shortest;
        const char* fixed;  // as a float
    };
    for (const Case& c : {Case{0, "0", "0"}, Case{0.5, "0.5", "0.5"}, Case{-12.25, "-12.25", "-12.25"},
                          Case{1.0 / 60, "0.016666666666666666", "0.016666668"}, Case{1e-5, "1e-05", "0.00001"},
                          Case{123456, "123456", "123456"}}) {
        SCOPED_TRACE(c.shortest);
        EXPECT_EQ(FloatText::shortest(c.v), c.shortest);
        EXPECT_EQ(FloatText::fixed(static_cast<float>(c.v)), c.fixed);
        double back = -1;
        const std::string text = FloatText::shortest(c.v);
        auto r = FloatText::read(text, back);
        EXPECT_EQ(r.ec, std::errc());
        EXPECT_EQ(r.ptr, text.data() + text.size());
        EXPECT_EQ(back, c.v);
        float f = -1;
        EXPECT_EQ(FloatText::read(c.fixed, f).ec, std::errc());
        EXPECT_EQ(f, static_cast<float>(c.v));
    }
    EXPECT_EQ(FloatText::shortest(0.1f), "0.1");
}

TEST(FloatText, OnlyPlainDecimalNumbersAreRead) {
    // None of these is read as a whole number.
    for (std::string_view text : {"", "+1", " 1", "0x10", "abc", "1e999"}) {
        SCOPED_TRACE(text);
        float v = 7;
        auto r = FloatText::read(text, v);
        EXPECT_TRUE(r.ec != std::errc() || r.ptr != text.data() + text.size());
    }
    // A number is read up to where it ends.
    double v = 0;
    const std::string_view text = "2.5 rest";
    EXPECT_EQ(FloatText::read(text, v).ptr, text.data() + 3);
    EXPECT_EQ(v, 2.5);
}
