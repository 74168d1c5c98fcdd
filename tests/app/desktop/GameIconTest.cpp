// The game's icon: one picture for the window, every installed PNG size and the SVG.
#include "DesktopFixture.h"
#include "app/desktop/GameIcon.h"

namespace {

using app::GameIcon;

std::uint8_t alphaAt(const std::vector<std::uint8_t>& px, int size, int x, int y) {
    return px[(static_cast<std::size_t>(y) * size + x) * 4 + 3];
}

TEST(GameIcon, EverySizeShowsTheSameTileWithClearCorners) {
    for (int size : {16, 48, 512}) {
        const auto px = GameIcon::rgba(size);
        ASSERT_EQ(px.size(), static_cast<std::size_t>(size) * size * 4);
        EXPECT_EQ(alphaAt(px, size, 0, 0), 0) << size << ": the tile's rounded corner";
        EXPECT_EQ(alphaAt(px, size, size - 1, size - 1), 0) << size;
        EXPECT_EQ(alphaAt(px, size, size / 2, size / 2), 255) << size << ": the middle is solid";
        EXPECT_EQ(px, GameIcon::rgba(size)) << size << ": the same every build";
    }
    // The column of cubes stands in the middle, in the tower's amber, at every size.
    for (int size : {32, 512}) {
        const auto px = GameIcon::rgba(size);
        const std::size_t mid = (static_cast<std::size_t>(size) * 3 / 4 * size + size / 2) * 4;
        EXPECT_GT(px[mid], 200) << size;
        EXPECT_LT(px[mid + 2], 80) << size;
    }
}

TEST(GameIcon, TheSvgDrawsTheSameShapesClippedToTheTile) {
    const std::string svg = GameIcon::svg();
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    EXPECT_NE(svg.find("viewBox=\"0 0 512 512\""), std::string::npos);
    EXPECT_NE(svg.find("clip-path=\"url(#tile)\""), std::string::npos);
    EXPECT_NE(svg.find("fill=\"#f2a400\""), std::string::npos) << "the cubes";
    EXPECT_NE(svg.find("</svg>\n"), std::string::npos);
}

using apptest::DesktopTest;

TEST_F(DesktopTest, TheWindowHasTheGamesTitle) { EXPECT_EQ(window->title(), "Tower Rider"); }

}  // namespace
