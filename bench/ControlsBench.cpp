// How the controls feel, measured through the desktop front-end (needs a display; run it under
// xvfb-run on a machine without one):
// - the frames between a steering key going down and the first drawn frame that shows the
//   runner moved, for a press while the keys' drag is down and for the first press of a drag;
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
    // Frames from the key going down until a drawn frame shows the runner moved.
    int framesToMove(SDL_Keycode k) {
        const float before = x();
        front->handle(key(k, true));
        int frames = 0;
        while (frames < 30 && x() == before) frame(), ++frames;
        front->handle(key(k, false));
        frame();
        return frames;
    }
};

void BM_SteeringPressToScreen(benchmark::State& state) {
    Desk d;
    if (!d.open(state, 1)) return;
    d.front->handle(key(SDLK_SPACE, true));
    d.front->handle(key(SDLK_SPACE, false));
    for (int f = 0; f < 10; ++f) d.frame();
    double first = 0, held = 0, presses = 0;
    for (auto _ : state) {
        // A mouse move lifts the keys' drag, so the next press starts a new one.
        d.front->pointerMoved({270, 700});
        d.frame();
        first += d.framesToMove(presses > 0 && static_cast<int>(presses) % 2 ? SDLK_LEFT : SDLK_RIGHT);
        held += d.framesToMove(static_cast<int>(presses) % 2 ? SDLK_RIGHT : SDLK_LEFT);
        ++presses;
    }
    state.counters["frames_while_dragging"] = held / presses;
    state.counters["frames_first_press"] = first / presses;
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
    bench::budgetGoal("busiest level at 60 fps, 540x960, software, 2 threads", "BM_BusiestLevelSoftware540x960",
                      16.7e6);
    return bench::runAndCheck(argc, argv);
}
