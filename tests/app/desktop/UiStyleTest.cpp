// The overlay's one style: text roles and their sizes, capitals, and readable colours.
#include <gtest/gtest.h>

#include "app/desktop/UiStyle.h"

using app::UiStyle;

TEST(UiStyle, ContrastFollowsTheWebGuidelines) {
    const eng::Color white{1, 1, 1, 1}, black{0, 0, 0, 1};
    EXPECT_NEAR(UiStyle::contrast(white, black), 21, 1e-3);
    EXPECT_NEAR(UiStyle::contrast(white, white), 1, 1e-6);
    EXPECT_NEAR(UiStyle::contrast({0.5f, 0.5f, 0.5f, 1}, white), 3.95f, 0.05f);
}

TEST(UiStyle, TextTakesAColourThatReadsOnWhatLiesBeneath) {
    struct Case {
        const char* what;
        eng::Color text, background;
    };
    const Case cases[] = {
        {"white on yellow", {1, 1, 1, 1}, {1.0f, 0.78f, 0.20f, 1}},
        {"nearly black on navy", {0.10f, 0.10f, 0.20f, 1}, {0.12f, 0.14f, 0.22f, 1}},
        {"white on a light blue", {1, 1, 1, 1}, {0.20f, 0.55f, 0.95f, 1}},
        {"gold on navy", {1, 0.80f, 0.15f, 1}, {0.12f, 0.14f, 0.22f, 1}},
    };
    for (const auto& c : cases) {
        const eng::Color shown = UiStyle::readable(c.text, c.background);
        EXPECT_GE(UiStyle::contrast(shown, c.background), UiStyle::kMinContrast) << c.what;
    }
    // A colour that already reads is kept.
    const eng::Color gold{1, 0.80f, 0.15f, 1};
    const eng::Color kept = UiStyle::readable(gold, {0.12f, 0.14f, 0.22f, 1});
    EXPECT_EQ(kept.g, gold.g);
}

TEST(UiStyle, ThreeSizesByRoleAndCapitalsForTitlesAndButtons) {
    EXPECT_EQ(UiStyle::sizeOf(UiStyle::roleOf(44, false)), UiStyle::kTitleSize);
    EXPECT_EQ(UiStyle::sizeOf(UiStyle::roleOf(16, true)), UiStyle::kButtonSize);
    EXPECT_EQ(UiStyle::sizeOf(UiStyle::roleOf(36, false)), UiStyle::kButtonSize);
    EXPECT_EQ(UiStyle::sizeOf(UiStyle::roleOf(18, false)), UiStyle::kBodySize);
    EXPECT_EQ(UiStyle::cased("Not now", UiStyle::Role::Button), "NOT NOW");
    EXPECT_EQ(UiStyle::cased("Drag to steer", UiStyle::Role::Body), "Drag to steer");
}
