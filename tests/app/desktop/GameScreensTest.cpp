// The game's own screens as the player sees them, and the renderer's hands-off rule.
#include <sstream>

#include "DesktopFixture.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Image.h"
#include "engine/MeshRenderer.h"
#include "engine/Scene.h"
#include "game/level/GameManager.h"
#include "support/FixtureLevel.h"

using apptest::DesktopTest;

namespace {

// Share of the pixels in a box (game pixels, y up) that are near `rgb`.
double share(const app::Screenshot& s, int x0, int y0, int x1, int y1, std::array<int, 3> rgb, int tolerance = 40) {
    int hits = 0, all = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            auto p = s.at(x, s.height - 1 - y);
            ++all;
            if (std::abs(p[0] - rgb[0]) <= tolerance && std::abs(p[1] - rgb[1]) <= tolerance &&
                std::abs(p[2] - rgb[2]) <= tolerance)
                ++hits;
        }
    return all ? static_cast<double>(hits) / all : 0;
}

// Whether a drawn pixel is the colour `c` under some light: same channel proportions.
bool sameHue(std::array<std::uint8_t, 4> px, eng::Color c) {
    float top = std::max({static_cast<float>(px[0]), static_cast<float>(px[1]), static_cast<float>(px[2]), 1.0f});
    float ctop = std::max({c.r, c.g, c.b, 1e-3f});
    float d[3] = {px[0] / top - c.r / ctop, px[1] / top - c.g / ctop, px[2] / top - c.b / ctop};
    return std::fabs(d[0]) < 0.25f && std::fabs(d[1]) < 0.25f && std::fabs(d[2]) < 0.25f && top > 60;
}

// Everything a run can change: every object's place and visibility, the store, the errors.
std::string digest(eng::Engine& e) {
    std::ostringstream out;
    out << e.scene().name() << " frame " << e.time().frame << " errors " << e.errorCount() << "\n";
    for (const auto& o : e.scene().objects(true))
        out << o->name() << (o->activeInHierarchy() ? " on " : " off ") << o->position().str() << "\n";
    for (const auto& [key, value] : e.prefs().values())
        out << key << "="
            << (std::holds_alternative<std::int32_t>(value) ? std::to_string(std::get<std::int32_t>(value))
                                                            : std::get<std::string>(value))
            << "\n";
    return out.str();
}

}  // namespace

TEST_F(DesktopTest, LoadingScreenShowsTheTitle) {
    useGame();
    run(10);
    auto s = shot("loading");
    EXPECT_EQ(engine->scene().name(), "Loading");
    // White title letters on the dark background, and nothing but background in a bare corner.
    EXPECT_GT(share(s, 60, 520, 480, 600, {255, 255, 255}), 0.08);
    EXPECT_GT(share(s, 0, 0, 100, 100, {s.at(5, 955)[0], s.at(5, 955)[1], s.at(5, 955)[2]}, 4), 0.99);
}

TEST_F(DesktopTest, TapToPlayIsAClickOnTheDrawnScreen) {
    useGame();
    run(175);  // the loading scene opens level 1 after 2.7 s
    ASSERT_EQ(engine->scene().name(), "1");
    auto s = shot("tap_to_play");
    EXPECT_GT(share(s, 100, 270, 440, 330, {255, 255, 255}), 0.10);  // "TAP TO PLAY"
    auto gm = game::GameManager::Instance;
    ASSERT_TRUE(gm && gm->idlePanel);
    EXPECT_TRUE(gm->idlePanel->activeSelf());
    click({270, 480});
    EXPECT_FALSE(gm->idlePanel->activeSelf());
    EXPECT_TRUE(gm->ingame->activeSelf());
    shot("running");
}

TEST_F(DesktopTest, DrawingNeverChangesTheGame) {
    // The same launch, tap and drag, once with the window drawing every frame and once headless.
    auto script = [](eng::Engine& e, const std::function<void(eng::Vec2, bool)>& pointer) {
        for (int f = 0; f < 600; ++f) {
            bool held = (f >= 180 && f < 182) || (f >= 240 && f < 420);
            float x = f >= 240 ? 270 + 2.0f * static_cast<float>(std::min(f - 240, 60)) : 270;
            pointer({x, 480}, held);
            e.frame(1.0f / 60);
        }
    };
    useGame(7);
    script(*engine, [&](eng::Vec2 at, bool held) {
        front->pointerButton(app::Letterbox::fit(window->size(), engine->screenSize()).toWindow(at), held);
        front->routePointer();
    });
    std::string windowed = digest(*engine);

    game::resetStatics();
    auto headless = app::makeGame({{}, 7});
    headless->start();
    script(*headless, [&](eng::Vec2 at, bool held) { headless->input().setPointer(at, held); });
    EXPECT_EQ(digest(*headless), windowed);
    EXPECT_NE(engine->scene().name(), "Loading");
}

TEST_F(DesktopTest, ShopScreensShowTheirBackButtonAndEscapePressesIt) {
    useGame();
    // Escape leaves the shops for the level the player is on; the pick ring's home leads there too.
    const std::pair<const char*, const char*> screens[] = {{"Shop", "1"}, {"SkinShop", "1"}, {"PickRing", "1"}};
    for (auto [name, after] : screens) {
        SCOPED_TRACE(name);
        engine->scenes().load(name);
        run(30);
        ASSERT_EQ(engine->scene().name(), name);
        auto s = shot(std::string("shop_") + name);
        // The back button is drawn in its own colour where the scene put it.
        eng::Button* back = nullptr;
        for (const auto& d : engine->ui().widgets())
            if (d.button && d.button->cancel) back = d.button.get();
        ASSERT_NE(back, nullptr);
        auto face = back->object().getComponent<eng::Image>();
        ASSERT_TRUE(face);
        eng::Vec3 c = back->object().position();
        int x0 = static_cast<int>(c.x - face->size.x / 2) + 3;
        auto rgb = std::array<int, 3>{static_cast<int>(face->color.r * 255), static_cast<int>(face->color.g * 255),
                                      static_cast<int>(face->color.b * 255)};
        EXPECT_GT(share(s, x0, static_cast<int>(c.y) - 10, x0 + 6, static_cast<int>(c.y) + 10, rgb, 12), 0.9);
        engine->scene().create("left behind");
        front->back();
        run(3);  // the pick ring's way home passes the scene that opens the player's level
        EXPECT_EQ(engine->scene().name(), after);
        EXPECT_FALSE(engine->scene().find("left behind"));  // a new scene
        EXPECT_FALSE(engine->quitRequested());
    }
    // On a level's start screen there is no way back: Escape quits.
    engine->scenes().load("1");
    run(2);
    front->back();
    run(1);
    EXPECT_TRUE(engine->quitRequested());
}

TEST_F(DesktopTest, ARunInProgressAndTheWinScreen) {
    testing_support::FixtureLevel level;
    engine->scenes().add("fixture", [&](eng::Scene& s) { level = testing_support::buildFixtureLevel(s); });
    engine->start();
    run(5);
    click({270, 480});
    run(60);
    auto s = shot("fixture_running");
    ASSERT_FALSE(level.hud.manager->idlePanel->activeSelf());
    // The tower's colour right under the rider, where the camera sees the top cube.
    auto cam = engine->mainCamera();
    ASSERT_TRUE(cam);
    // (On the top cube's front face, below the figure's feet and the score pop-ups.)
    eng::Vec3 under = cam->worldToScreen(level.run.rider->position() + eng::Vec3{0, -0.7f, -0.5f});
    eng::Color cube = level.run.baseo->getComponent<eng::MeshRenderer>()->mat().color;
    int hue = 0;
    for (int dy = -6; dy <= 6; ++dy)
        for (int dx = -6; dx <= 6; ++dx)
            hue += sameHue(s.at(static_cast<int>(under.x) + dx, s.height - 1 - static_cast<int>(under.y) + dy), cube);
    EXPECT_GT(hue, 13 * 13 / 2) << "tower colour " << cube.r << " " << cube.g << " " << cube.b;

    // Over the wall, onto the ladder, then 5 s of win presentation.
    for (int f = 0; f < 900 && !level.hud.manager->winPanel->activeSelf(); ++f) run(1);
    run(30);
    s = shot("fixture_win");
    ASSERT_TRUE(level.hud.manager->winPanel->activeSelf());
    // The win panel's colour around its title, and the gold title on it.
    auto panel = level.hud.manager->winPanel->getComponent<eng::Image>()->color;
    std::array<int, 3> shade{static_cast<int>(panel.r * 255), static_cast<int>(panel.g * 255),
                             static_cast<int>(panel.b * 255)};
    EXPECT_GT(share(s, 60, 800, 120, 815, shade, 50), 0.7);  // a panel over the scene: blended, not exact
    EXPECT_GT(share(s, 110, 740, 430, 780, {255, 204, 38}, 50), 0.08);
}
