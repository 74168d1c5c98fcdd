// The level list and the gift boxes as drawn: presses where the player sees the buttons, in a
// portrait and a wide window, and text that reads on its button.
#include <map>

#include "DesktopFixture.h"
#include "app/desktop/UiStyle.h"
#include "content/scenes/BuildList.h"
#include "engine/Scene.h"
#include "game/level/GameManager.h"
#include "game/ui/LevelList.h"

using apptest::DesktopTest;

namespace {

eng::Color colorOf(std::array<std::uint8_t, 4> p) { return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1}; }

// Where level `n`'s button is drawn, in game pixels: the layout's middle stays in the middle
// of a wide window.
eng::Vec2 cellOf(int n, const eng::Engine& e) {
    const auto list = e.scene().findComponent<game::LevelList>();
    const eng::Vec3 p = list->levels.at(static_cast<std::size_t>(n - 1)).cell->position();
    return {p.x + (e.screenSize().x - 540) / 2, p.y};
}

}  // namespace

TEST_F(DesktopTest, LevelListButtonsPlayWonLevelsAndLockedOnesStay) {
    for (eng::Vec2 size : {eng::Vec2{540, 960}, eng::Vec2{1280, 720}}) {
        SCOPED_TRACE(size.x);
        window->resize(static_cast<int>(size.x), static_cast<int>(size.y));
        useGame();
        engine->prefs().setInt("current_level", 11);
        engine->start(content::kLevelListIndex);
        run(3);
        ASSERT_EQ(engine->scene().name(), "Levels");
        auto s = shot(size.x > size.y ? "levels_wide" : "levels");
        // The face colours: won blue, the player's level gold, locked slate, read off the drawing.
        auto px = [&](int n) {
            const eng::Vec2 c = cellOf(n, *engine), w = app::Letterbox::fit(window->size(), engine->screenSize())
                                                            .toWindow(c + eng::Vec2{-36, 42});
            return s.at(static_cast<int>(w.x), static_cast<int>(w.y));
        };
        EXPECT_GT(px(1)[2], px(1)[0] + 80) << "won: blue";
        EXPECT_GT(px(12)[0], 200) << "current: gold";
        EXPECT_LT(px(12)[2], 120) << "current: gold";
        EXPECT_LT(px(13)[0], 90) << "locked: dark";
        click(cellOf(13, *engine));
        run(2);
        EXPECT_EQ(engine->scene().name(), "Levels");
        click(cellOf(3, *engine));
        run(2);
        EXPECT_EQ(engine->scene().name(), "3");
        EXPECT_EQ(engine->prefs().getInt("current_level"), 11);
    }
}

TEST_F(DesktopTest, GiftBoxesOpenWherePressedAndNoThanksReads) {
    useGame();
    engine->prefs().setInt("current_level", 3);
    engine->start(content::kFirstLevelIndex + 2);
    run(3);
    engine->scene().find("LevelCanvas")->findChild("GiftBoxes")->setActive(true);
    run(2);
    for (eng::Vec2 at : {eng::Vec2{130, 620}, eng::Vec2{270, 480}, eng::Vec2{410, 340}}) click(at);
    run(40);
    EXPECT_EQ(engine->prefs().getInt("Totalscore"), 100 + 25 + 25);
    auto s = shot("gifts_opened");
    // The no-thanks caption against its face: the face is the commonest colour on the button,
    // the caption the one that stands out most from it.
    const eng::Vec2 lo = app::Letterbox::fit(window->size(), engine->screenSize()).toWindow({160, 120});
    const eng::Vec2 hi = app::Letterbox::fit(window->size(), engine->screenSize()).toWindow({380, 64});
    std::map<std::array<std::uint8_t, 4>, int> count;
    for (int y = static_cast<int>(lo.y); y < static_cast<int>(hi.y); ++y)
        for (int x = static_cast<int>(lo.x); x < static_cast<int>(hi.x); ++x) ++count[s.at(x, y)];
    std::array<std::uint8_t, 4> face{};
    int most = 0;
    for (const auto& [p, n] : count)
        if (n > most) most = n, face = p;
    float best = 1;
    for (const auto& [p, n] : count) best = std::max(best, app::UiStyle::contrast(colorOf(p), colorOf(face)));
    EXPECT_GE(best, app::UiStyle::kMinContrast);
    // And the face itself stands out from the screen behind it, unlike a dark button on navy.
    const eng::Vec2 beside = app::Letterbox::fit(window->size(), engine->screenSize()).toWindow({60, 90});
    EXPECT_GT(
        app::UiStyle::contrast(colorOf(face), colorOf(s.at(static_cast<int>(beside.x), static_cast<int>(beside.y)))),
        1.5f);
}
