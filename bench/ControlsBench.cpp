// How the controls feel, measured through the desktop front-end (needs a display; run it under
// xvfb-run on a machine without one):
// - the frames between a steering key going down and the first drawn frame that shows the
//   runner moved, for a press while the keys' drag is down and for the first press after the
//   mouse moved;
// - the frame time of the busiest shipped level at 540x960 on Mesa's software renderer with
//   two drawing threads, played by the autoplayer.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/Game.h"
#include "app/desktop/FrontEnd.h"
#include "app/desktop/Window.h"
#include "app/headless/Autoplayer.h"
#include "content/scenes/LevelScene.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "game/Statics.h"
#include "game/level/GameManager.h"
#include "game/run/CharactereController.h"
#include "support/Goals.h"

namespace {

using game::CharactereController;

SDL_Event key(SDL_Keycode k, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = k;
    return e;
}

struct Desk {
    std::unique_ptr<app::Window> window;
    std::unique_ptr<eng::Engine> engine;
    std::unique_ptr<app::FrontEnd> front;

    bool open(benchmark::State& state, int level) {
        game::resetStatics();
        std::string why;
        app::WindowOptions options;
        options.vsync = false;
        window = app::Window::open(options, why);
        if (!window) {
            state.SkipWithError(("no window: " + why).c_str());
            return false;
        }
        engine = app::makeGame({});
        engine->log().setEcho(eng::Log::Level::Off);
        engine->prefs().setInt("current_level", level - 1);
        front = std::make_unique<app::FrontEnd>(*window, *engine, false);
        engine->start();
        for (int f = 0; f < 600 && !(engine->hasScene() && engine->scene().findComponent<game::GameManager>()); ++f)
            frame();
        return true;
    }
    // One frame as the game loop runs it: input, the frame (which draws), the swap.
    void frame() {
        front->pollEvents();
        engine->frame(1.0f / 60);
        glFinish();
        window->swap();
    }
    static float x() { return CharactereController::instance->object().position().x; }
    static bool running() {
        return CharactereController::instance &&
               CharactereController::state == CharactereController::gameState::playing;
    }
    void tap(SDL_Keycode k) {
        front->handle(key(k, true));
        front->handle(key(k, false));
    }
    // Back on the track, running: Enter presses each screen's main button (RETRY after a loss,
    // NEXT after a win, then the start), as a player on the keys would.
    bool play() {
        if (running() && !engine->paused()) return true;
        for (int f = 0; f < 900 && !(running() && !engine->paused()); ++f) {
            if (f % 20 == 0) tap(SDLK_RETURN);
            frame();
        }
        // The keys' drag goes down in the run's first frame and is ready in the next.
        for (int f = 0; f < 2; ++f) frame();
        return running();
    }
    // Frames from the key going down until a drawn frame shows the runner moved (0: the run
    // ended before it did, which is not counted).
    int framesToMove(SDL_Keycode k) {
        const float before = x();
        front->handle(key(k, true));
        int frames = 0;
        while (frames < 30 && running() && x() == before) frame(), ++frames;
        const bool moved = running() && x() != before;
        front->handle(key(k, false));
        frame();
        return moved ? frames : 0;
    }
};

// A steering key's press to the first drawn frame that shows the move, for a press while the
// keys' drag is down (a player on the keys: the drag goes down with the run's start) and for the
// first press after the mouse moved (the mouse lifts the keys' drag; a new press is no movement
// in its own frame).
void BM_SteeringPressToScreen(benchmark::State& state) {
    Desk d;
    if (!d.open(state, 1)) return;
    double first = 0, held = 0;
    int firsts = 0, helds = 0, turn = 0;
    for (auto _ : state) {
        if (!d.play()) {
            state.SkipWithError("the level does not run");
            return;
        }
        // Each way in turn, so the runner stays on the track.
        const bool right = turn++ % 2 == 0;
        if (int n = d.framesToMove(right ? SDLK_RIGHT : SDLK_LEFT)) held += n, ++helds;
        d.front->pointerMoved({270, 700});
        d.frame();
        if (int n = d.framesToMove(right ? SDLK_LEFT : SDLK_RIGHT)) first += n, ++firsts;
        d.tap(SDLK_SPACE);  // the keys again: the drag goes down
        d.frame();
    }
    state.counters["frames_while_dragging"] = helds ? held / helds : 99;
    state.counters["frames_after_the_mouse"] = firsts ? first / firsts : 99;
    state.counters["samples"] = helds + firsts;
}

// The shipped level with the most in it (its file is the largest).
int busiestLevel() {
    int best = 1;
    std::uintmax_t size = 0;
    for (int n = 1; std::filesystem::exists(content::LevelScene::file(n)); ++n)
        if (auto s = std::filesystem::file_size(content::LevelScene::file(n)); s > size) size = s, best = n;
    return best;
}

void BM_BusiestLevelSoftware540x960(benchmark::State& state) {
    Desk d;
    const int level = busiestLevel();
    if (!d.open(state, level)) return;
    app::Autoplayer player(*d.engine);
    auto step = [&] {
        player.beforeFrame();
        d.engine->frame(1.0f / 60);
        glFinish();
        d.window->swap();
    };
    for (int f = 0; f < 120; ++f) step();  // tapped to play and under way
    for (auto _ : state) step();
    state.counters["level"] = level;
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_SteeringPressToScreen)->Iterations(20)->UseRealTime();
BENCHMARK(BM_BusiestLevelSoftware540x960)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

int main(int argc, char** argv) {
    // Mesa's software renderer with two drawing threads, as on a small machine.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("LP_NUM_THREADS", "2", 1);
    bench::counterGoal("a steering press shows in the next frame", "BM_SteeringPressToScreen", "frames_while_dragging",
                       1);
    bench::counterGoal("the first press after the mouse, in two", "BM_SteeringPressToScreen", "frames_after_the_mouse",
                       2);
    bench::budgetGoal("busiest level at 60 fps, 540x960, software, 2 threads", "BM_BusiestLevelSoftware540x960",
                      16.7e6);
    return bench::runAndCheck(argc, argv);
}
