// The keyboard plays the game as the pointer does: Space starts, the arrow keys and A/D steer
// through the same drag a finger makes, P pauses and resumes, Enter presses the lose and win
// screens' main button; in the menus keys and a pad move a focus that shows.
#include <SDL2/SDL.h>

#include <functional>

#include "DesktopFixture.h"
#include "app/desktop/UiStyle.h"
#include "engine/Button.h"
#include "engine/Scene.h"
#include "game/level/GameManager.h"
#include "game/run/CharactereController.h"
#include "game/ui/OptionsPanel.h"
#include "game/ui/UserSettings.h"

using apptest::DesktopTest;

namespace {

SDL_Event key(SDL_Keycode k, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = k;
    return e;
}

SDL_Event pad(SDL_GameControllerButton b, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = static_cast<Uint8>(b);
    return e;
}

SDL_Event stick(SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = value;
    return e;
}

float runnerX() { return game::CharactereController::instance->object().position().x; }

}  // namespace

TEST_F(DesktopTest, KeysStartSteerAndPauseALevelThroughTheSameInputAsThePointer) {
    useGame();
    ASSERT_TRUE(runUntilLevel());
    auto manager = engine->scene().findComponent<game::GameManager>();
    ASSERT_TRUE(manager);
    run(5);
    front->handle(key(SDLK_SPACE, true));
    front->handle(key(SDLK_SPACE, false));
    run(3);
    ASSERT_EQ(game::CharactereController::state, game::CharactereController::gameState::playing);
    ASSERT_FALSE(manager->idlePanel->activeSelf());
    {
        // Started from the keys, the run has the keys' drag down: the very first steering press
        // shows in the next frame.
        const float before = runnerX();
        front->handle(key(SDLK_RIGHT, true));
        run(1);
        EXPECT_GT(runnerX(), before);
        front->handle(key(SDLK_RIGHT, false));
        run(1);
    }

    // Right, then D, then Left and A: each moves the runner its way, and it stays put between.
    struct Press {
        SDL_Keycode key;
        int sign;
    };
    for (const Press& p : {Press{SDLK_RIGHT, 1}, Press{SDLK_a, -1}, Press{SDLK_d, 1}, Press{SDLK_LEFT, -1}}) {
        SCOPED_TRACE(SDL_GetKeyName(p.key));
        const float before = runnerX();
        front->handle(key(p.key, true));
        run(8);
        const float moved = runnerX() - before;
        EXPECT_GT(moved * static_cast<float>(p.sign), 0.3f);
        front->handle(key(p.key, false));
        run(1);
        const float rest = runnerX();
        run(10);
        EXPECT_EQ(runnerX(), rest);  // let go: no drift
        // The keys' drag is pointer input: the engine was handed a held pointer.
        EXPECT_TRUE(engine->input().fed().held);
    }
    // Once the keys' drag is down, a steering press shows in the very next frame.
    const float before = runnerX();
    front->handle(key(SDLK_RIGHT, true));
    run(1);
    EXPECT_GT(runnerX(), before);
    front->handle(key(SDLK_RIGHT, false));
    run(1);

    front->handle(key(SDLK_p, true));
    front->handle(key(SDLK_p, false));
    run(2);
    EXPECT_TRUE(engine->paused());
    shot("keys_paused");
    front->handle(key(SDLK_p, true));
    front->handle(key(SDLK_p, false));
    run(2);
    EXPECT_FALSE(engine->paused());
    EXPECT_EQ(engine->errorCount(), 0u);
}

TEST_F(DesktopTest, KeysAndAPadWalkTheMenusWithAFocusThatShows) {
    useGame();
    ASSERT_TRUE(runUntilLevel());
    run(5);
    auto press = [&](const SDL_Event& down, const SDL_Event& up) {
        front->handle(down);
        front->handle(up);
        run(2);
    };
    // No key yet: no focus shows.
    EXPECT_EQ(engine->ui().focus(), nullptr);
    // Tab shows the focus, then goes from button to button: round to the options button.
    press(key(SDLK_TAB, true), key(SDLK_TAB, false));
    ASSERT_NE(engine->ui().focus(), nullptr);
    EXPECT_TRUE(engine->ui().focus()->focused);
    for (int i = 0; i < 12 && focusName() != "OptionsButton"; ++i) press(key(SDLK_TAB, true), key(SDLK_TAB, false));
    ASSERT_EQ(focusName(), "OptionsButton");
    shot("keys_title_focus");
    auto options = engine->scene().findComponent<game::OptionsPanel>(true);
    ASSERT_TRUE(options);
    press(key(SDLK_RETURN, true), key(SDLK_RETURN, false));
    ASSERT_TRUE(options->panel->activeSelf());
    // On the panel the focus starts on its first button; the pad's d-pad moves it down a line
    // and A presses it.
    EXPECT_EQ(focusName(), "VolumeDown");
    press(pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true), pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false));
    EXPECT_EQ(focusName(), "MusicDown");
    shot("keys_options_focus");
    const float music = engine->system<game::UserSettings>().values().music;
    press(pad(SDL_CONTROLLER_BUTTON_A, true), pad(SDL_CONTROLLER_BUTTON_A, false));
    EXPECT_LT(engine->system<game::UserSettings>().values().music, music);
    press(key(SDLK_RIGHT, true), key(SDLK_RIGHT, false));
    EXPECT_EQ(focusName(), "MusicUp");
    press(key(SDLK_DOWN, true), key(SDLK_DOWN, false));
    EXPECT_EQ(focusName(), "Fullscreen");  // the wide button under the line, not the next "+"
    // The stick pushed down and let back moves it once.
    press(stick(SDL_CONTROLLER_AXIS_LEFTY, 30000), stick(SDL_CONTROLLER_AXIS_LEFTY, 0));
    EXPECT_EQ(focusName(), "Vsync");
    // B is back: the panel closes, and the level has not started.
    press(pad(SDL_CONTROLLER_BUTTON_B, true), pad(SDL_CONTROLLER_BUTTON_B, false));
    EXPECT_FALSE(options->panel->activeSelf());
    EXPECT_NE(game::CharactereController::state, game::CharactereController::gameState::playing);
    // A click hides the focus again.
    click({270, 40});
    EXPECT_EQ(engine->ui().focus(), nullptr);
    EXPECT_EQ(engine->errorCount(), 0u);
}

TEST_F(DesktopTest, AClickAfterPlayingOnTheKeysPressesItsButtonTheFirstTime) {
    useGame();
    ASSERT_TRUE(runUntilLevel());
    run(5);
    auto tap = [&](const SDL_Event& e) {
        front->handle(e);
        run(1);
    };
    auto options = engine->scene().findComponent<game::OptionsPanel>(true);
    ASSERT_TRUE(options);
    // A slow click (pressed and let go in different frames) and a quick one (both between two
    // frames, as a tap or a fast mouse gives them).
    const auto slowClick = [&](eng::Vec2 at) { click(at); };
    const auto quickClick = [&](eng::Vec2 at) {
        const eng::Vec2 w = app::Letterbox::fit(window->size(), engine->screenSize()).toWindow(at);
        front->pointerButton(w, true);
        front->pointerButton(w, false);
        run(2);
    };
    for (const auto& clickOf :
         {std::function<void(eng::Vec2)>(slowClick), std::function<void(eng::Vec2)>(quickClick)}) {
        // The run started (or went on) on the keys: their drag is down.
        if (game::CharactereController::state != game::CharactereController::gameState::playing) {
            tap(key(SDLK_SPACE, true));
            tap(key(SDLK_SPACE, false));
        }
        tap(key(SDLK_RIGHT, true));
        tap(key(SDLK_RIGHT, false));
        ASSERT_EQ(game::CharactereController::state, game::CharactereController::gameState::playing);
        ASSERT_FALSE(engine->paused());
        // The first click on the pause button pauses.
        clickOf({50, 900});
        run(2);
        EXPECT_TRUE(engine->paused());
        // Resumed from the keys and paused again from them, the first click on OPTIONS opens it.
        tap(key(SDLK_p, true));
        tap(key(SDLK_p, false));
        ASSERT_FALSE(engine->paused());
        tap(key(SDLK_LEFT, true));
        tap(key(SDLK_LEFT, false));
        tap(key(SDLK_p, true));
        tap(key(SDLK_p, false));
        ASSERT_TRUE(engine->paused());
        clickOf({270, 120});
        run(2);
        EXPECT_TRUE(options->panel->activeSelf());
        // Back to the pause panel and on with the run.
        tap(key(SDLK_ESCAPE, true));
        tap(key(SDLK_ESCAPE, false));
        ASSERT_FALSE(options->panel->activeSelf());
        tap(key(SDLK_p, true));
        tap(key(SDLK_p, false));
        ASSERT_FALSE(engine->paused());
    }
    EXPECT_EQ(engine->errorCount(), 0u);
}

// On the start screen the whole screen is the "tap anywhere to play" button. With the focus on
// it the game stays in view: a frame along the screen's edges shows the focus, and nothing
// covers the track.
TEST_F(DesktopTest, TheFocusOnTheStartScreensTapAnywhereFramesTheScreenAndHidesNothing) {
    useGame();
    ASSERT_TRUE(runUntilLevel());
    run(5);
    for (int i = 0; i < 20 && focusName() != "TapToPlay"; ++i) {
        front->handle(key(SDLK_TAB, true));
        front->handle(key(SDLK_TAB, false));
        run(2);
    }
    ASSERT_EQ(focusName(), "TapToPlay");
    const app::Screenshot s = shot("keys_tap_to_play_focus");
    const auto near = [](std::array<std::uint8_t, 4> p, eng::Color c) {
        return std::abs(p[0] - c.r * 255) <= 24 && std::abs(p[1] - c.g * 255) <= 24 && std::abs(p[2] - c.b * 255) <= 24;
    };
    // The middle of the screen (the track and the rider) shows no ring's dark ink.
    int ink = 0, all = 0;
    for (int y = s.height * 3 / 8; y < s.height * 5 / 8; y += 4)
        for (int x = s.width / 4; x < s.width * 3 / 4; x += 4, ++all) ink += near(s.at(x, y), app::UiStyle::kInk);
    EXPECT_LT(ink, all / 10);
    // The frame runs down both sides of the screen.
    for (int x : {1, s.width - 2}) EXPECT_TRUE(near(s.at(x, s.height / 2), app::UiStyle::kFocus)) << x;
    EXPECT_EQ(engine->errorCount(), 0u);
}
