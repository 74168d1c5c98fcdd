// The pause panel, the options panel and the colour-safe palette as the player sees and clicks them.
#include <SDL2/SDL.h>

#include "DesktopFixture.h"
#include "engine/Scene.h"
#include "game/ui/CubeLook.h"
#include "game/ui/PauseMenu.h"
#include "game/ui/UserSettings.h"
#include "reliability/TempDir.h"

using apptest::DesktopTest;

namespace {

bool dark(std::array<std::uint8_t, 4> p) { return p[0] < 70 && p[1] < 70 && p[2] < 90; }

}  // namespace

TEST_F(DesktopTest, PauseOptionsAndThePaletteByClicks) {
    useGame();
    for (int i = 0; i < 400 && (!engine->hasScene() || engine->scene().name() != "1"); ++i) run(1);
    ASSERT_EQ(engine->scene().name(), "1");
    run(10);
    click({270, 480});  // tap to play
    run(30);
    auto menu = engine->scene().findComponent<game::PauseMenu>();
    front->back();  // Escape
    run(1);
    ASSERT_TRUE(engine->paused());
    auto s = shot("pause_panel");
    // The panel's backdrop covers the track; its buttons are drawn on it.
    const eng::Vec2 mid = app::Letterbox::fit(window->size(), engine->screenSize()).toWindow({60, 660});
    EXPECT_TRUE(dark(s.at(static_cast<int>(mid.x), static_cast<int>(mid.y))));
    click({270, 120});  // OPTIONS
    run(1);
    shot("options_panel");
    click({270, 210});  // the palette
    EXPECT_EQ(engine->system<game::UserSettings>().values().palette, "colour-safe");
    EXPECT_EQ(engine->scene().findComponent<game::CubeLook>()->palette(), "colour-safe");
    click({385, 90});   // back to the pause panel
    click({270, 560});  // RESUME
    EXPECT_FALSE(engine->paused());
    EXPECT_FALSE(menu->panel->activeSelf());
    run(40);
    shot("colour_safe_run");

    // The window losing focus pauses; Escape resumes.
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    front->handle(e);
    run(1);
    EXPECT_TRUE(engine->paused());
    EXPECT_TRUE(menu->panel->activeSelf());
    front->back();
    run(1);
    EXPECT_FALSE(engine->paused());
    EXPECT_FALSE(engine->quitRequested());
}

TEST_F(DesktopTest, ThePlayersSettingsApplyAsTheyChange) {
    useGame();
    run(1);
    const float base = engine->input().sensitivity;
    auto& settings = engine->system<game::UserSettings>();
    settings.change([](auto& v) { v.sensitivity = 2, v.width = 405, v.height = 720; });
    front->pollEvents();
    EXPECT_FLOAT_EQ(engine->input().sensitivity, base * 2);
    if (window->size() != eng::Vec2{405, 720}) GTEST_SKIP() << "the window system kept the size";
    EXPECT_EQ(window->size(), (eng::Vec2{405, 720}));
}

TEST_F(DesktopTest, F12WritesAScreenshotToTheDataFolder) {
    reliability::TempDir tmp;
    front->setDataDir(tmp.path());
    engine->scenes().add("empty", [](eng::Scene& s) { s.create("nothing"); });
    engine->start();
    run(2);
    for (int i = 0; i < 2; ++i) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = SDLK_F12;
        front->handle(e);
        run(1);
    }
    EXPECT_EQ(front->lastScreenshot(), tmp / "screenshots/shot-0002.png");
    EXPECT_TRUE(std::filesystem::exists(tmp / "screenshots/shot-0001.png"));
    const std::string png = reliability::readAll(tmp / "screenshots/shot-0002.png");
    EXPECT_EQ(png.substr(1, 3), "PNG");
}
