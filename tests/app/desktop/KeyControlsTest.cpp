// The keyboard plays the game as the pointer does: Space starts, the arrow keys and A/D steer
// through the same drag a finger makes, P pauses and resumes, Enter presses the lose and win
// screens' main button.
#include <SDL2/SDL.h>

#include "DesktopFixture.h"
#include "engine/Scene.h"
#include "game/level/GameManager.h"
#include "game/run/CharactereController.h"

using apptest::DesktopTest;

namespace {

SDL_Event key(SDL_Keycode k, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = k;
    return e;
}

float runnerX() { return game::CharactereController::instance->object().position().x; }

}  // namespace

TEST_F(DesktopTest, KeysStartSteerAndPauseALevelThroughTheSameInputAsThePointer) {
    useGame();
    for (int f = 0; f < 400 && !(engine->hasScene() && engine->scene().findComponent<game::GameManager>()); ++f) run(1);
    auto manager = engine->scene().findComponent<game::GameManager>();
    ASSERT_TRUE(manager);
    run(5);
    front->handle(key(SDLK_SPACE, true));
    front->handle(key(SDLK_SPACE, false));
    run(3);
    ASSERT_EQ(game::CharactereController::state, game::CharactereController::gameState::playing);
    ASSERT_FALSE(manager->idlePanel->activeSelf());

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
