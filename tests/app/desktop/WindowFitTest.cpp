// Window sizes and places chosen from a table of displays (no display needed).
#include <gtest/gtest.h>

#include "app/desktop/WindowFit.h"

using app::WindowFit;
using Rect = WindowFit::Rect;
using Point = WindowFit::Point;

namespace {

struct Case {
    const char* what;
    std::vector<Rect> displays;  // usable bounds
    int width, height;
    std::optional<Point> place;
    WindowFit::Borders borders;
    Rect want;
};

}  // namespace

TEST(WindowFitTest, ChoosesASizeAndPlaceOnADisplayThatExists) {
    const WindowFit::Borders none{}, titleBar{30, 1, 1, 1};
    const Case cases[] = {
        {"1024x768, no panels: the default shrinks to the height, keeping its shape, centred",
         {{0, 0, 1024, 768}},
         540,
         960,
         std::nullopt,
         none,
         {296, 0, 432, 768}},
        {"1366x768 with a top panel and a title bar",
         {{0, 28, 1366, 740}},
         540,
         960,
         std::nullopt,
         titleBar,
         {484, 58, 398, 709}},
        {"1280x1024 with a bottom panel: 720x1280 shrinks too",
         {{0, 0, 1280, 984}},
         720,
         1280,
         std::nullopt,
         titleBar,
         {372, 30, 536, 953}},
        {"1920x1080: the default fits as it is",
         {{0, 0, 1920, 1080}},
         540,
         960,
         std::nullopt,
         none,
         {690, 60, 540, 960}},
        {"a tall size on a wide screen", {{0, 0, 1920, 1080}}, 1080, 1920, std::nullopt, none, {656, 0, 607, 1080}},
        {"the last place, on the second display",
         {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}},
         540,
         960,
         Point{2400, 40},
         none,
         {2400, 40, 540, 960}},
        {"the last place on a display since unplugged: moved onto the first",
         {{0, 0, 1920, 1080}},
         540,
         960,
         Point{2400, 40},
         none,
         {1380, 40, 540, 960}},
        {"hanging off the bottom: pushed back up",
         {{0, 0, 1366, 768}},
         405,
         720,
         Point{100, 300},
         titleBar,
         {100, 47, 405, 720}},
        {"above and left of the display: its title bar comes back on screen",
         {{0, 0, 1920, 1080}},
         540,
         960,
         Point{-600, -200},
         titleBar,
         {1, 30, 540, 960}},
        {"a display smaller than the smallest layout",
         {{0, 0, 300, 300}},
         540,
         960,
         std::nullopt,
         none,
         {60, -10, 180, 320}},
        {"no display reported", {}, 540, 960, std::nullopt, none, {0, 0, 540, 960}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Rect got = WindowFit::choose(c.displays, c.width, c.height, c.place, c.borders);
        EXPECT_EQ(got.x, c.want.x);
        EXPECT_EQ(got.y, c.want.y);
        EXPECT_EQ(got.w, c.want.w);
        EXPECT_EQ(got.h, c.want.h);
        if (!c.displays.empty() && c.displays[0].h >= WindowFit::kMinHeight) {
            // Whatever was asked, the window with its borders lies on one display.
            bool inside = false;
            for (const Rect& d : c.displays)
                inside = inside || (got.x - c.borders.left >= d.x && got.y - c.borders.top >= d.y &&
                                    got.x + got.w + c.borders.right <= d.x + d.w &&
                                    got.y + got.h + c.borders.bottom <= d.y + d.h);
            EXPECT_TRUE(inside);
            // And keeps the shape asked for, to a pixel.
            EXPECT_NEAR(static_cast<double>(got.w) / got.h, static_cast<double>(c.width) / c.height, 2.0 / got.h);
        }
    }
}
