// The letterboxed game view inside a window of another shape.
#include <gtest/gtest.h>

#include "app/desktop/Letterbox.h"

using namespace eng;

TEST(Letterbox, KeepsThePortraitViewCentred) {
    // A landscape window: bars left and right, the view as tall as the window.
    auto b = app::Letterbox::fit({1280, 720}, {540, 960});
    EXPECT_FLOAT_EQ(b.scale, 0.75f);
    EXPECT_FLOAT_EQ(b.origin.x, (1280 - 405) / 2.0f);
    EXPECT_FLOAT_EQ(b.origin.y, 0);
    // Window y runs down, game y up: the window's top-left corner of the view is game (0, 960).
    Vec2 g = b.toGame(b.origin);
    EXPECT_NEAR(g.x, 0, 1e-3);
    EXPECT_NEAR(g.y, 960, 1e-3);
    Vec2 w = b.toWindow({270, 100});
    Vec2 back = b.toGame(w);
    EXPECT_NEAR(back.x, 270, 1e-3);
    EXPECT_NEAR(back.y, 100, 1e-3);
    // A point in a bar lies outside the game.
    EXPECT_LT(b.toGame({10, 300}).x, 0);
}

TEST(Letterbox, AWideWindowWidensTheGameAndATallOneKeepsItsShape) {
    const Vec2 portrait{540, 960};
    Vec2 wide = app::Letterbox::gameSize({1280, 720}, portrait);
    EXPECT_FLOAT_EQ(wide.y, 960);
    EXPECT_NEAR(wide.x, 960 * 16 / 9.0f, 1e-3);
    auto b = app::Letterbox::fit({1280, 720}, wide);  // fills the window: no bars
    EXPECT_NEAR(b.origin.x, 0, 1e-3);
    EXPECT_NEAR(b.size.x, 1280, 1e-2);
    EXPECT_EQ(app::Letterbox::gameSize({540, 960}, portrait), portrait);
    EXPECT_EQ(app::Letterbox::gameSize({400, 1000}, portrait), portrait);
}
