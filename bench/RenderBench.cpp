// The desktop front-end drawing a whole frame of the game on a large track (needs a display;
// run it under xvfb-run on a machine without one). The figure that matters is frames per
// second on Mesa's software renderer.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <sys/resource.h>

#include <memory>

#include "app/desktop/FrontEnd.h"
#include "app/desktop/Window.h"
#include "content/scenes/LevelHud.h"
#include "content/scenes/RunKit.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "game/Statics.h"
#include "support/Goals.h"

namespace {

// Larger than any shipped level: a 400-unit straight with 300 cubes (a third of them stacked),
// 120 coins, 12 walls, 6 pools of waving water, speed pads, the ladder and the screens.
void largeLevel(eng::Scene& s) {
    content::buildLevelHud(s);
    content::RunKit kit(s, "yellow");
    kit.straight(-10, 420);
    const char* colours[] = {"yellow", "red", "blue", "green"};
    for (int i = 0; i < 300; ++i) {
        float z = 8.0f + static_cast<float>(i) * 1.3f;
        kit.cube(-1.3f + 1.3f * static_cast<float>(i % 3), z, colours[i % 4], i % 3 == 0 ? 2 : 0);
    }
    for (int i = 0; i < 120; ++i) kit.coin({1.3f * static_cast<float>(i % 3 - 1), 0.5f, 10.0f + 3.2f * i});
    for (int i = 0; i < 12; ++i) kit.wall({0, 0, 30.0f + 30.0f * i}, 1 + i % 4);
    for (int i = 0; i < 6; ++i) kit.water({0, 0, 45.0f + 60.0f * i}, 4);
    for (int i = 0; i < 8; ++i) kit.speedPad({0, 0, 20.0f + 50.0f * i});
    kit.ladder({0, 0, 400});
    kit.ending({0, 0, 400});
    kit.run({0, 0, 0}, 3);
}

void BM_DrawLargeLevel(benchmark::State& state) {
    game::resetStatics();
    std::string why;
    app::WindowOptions options;
    options.vsync = false;
    auto window = app::Window::open(options, why);
    if (!window) {
        state.SkipWithError(("no window: " + why).c_str());
        return;
    }
    eng::Engine engine;
    engine.log().setEcho(eng::Log::Level::Off);
    engine.scenes().add("large", largeLevel);
    app::FrontEnd front(*window, engine, false);
    engine.start();
    engine.frame(1.0f / 60);
    // Tap to play: the run moves, so the view and the tower change every frame.
    auto tap = engine.scene().find("TapToPlay");
    if (tap) tap->getComponent<eng::Button>()->click();
    for (int i = 0; i < 30; ++i) engine.frame(1.0f / 60);
    // The machine may be busy: the work of all threads (llvmpipe draws on every core) is the
    // steadier figure, and on an idle machine the frame takes about that divided by the cores.
    auto cpuSeconds = [] {
        rusage u{};
        getrusage(RUSAGE_SELF, &u);
        return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
               static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
    };
    double cpuBefore = cpuSeconds();
    for (auto _ : state) {
        front.routePointer();
        engine.frame(1.0f / 60);
        glFinish();  // the frame is drawn, not only queued
        window->swap();
    }
    state.counters["all_threads_ms"] =
        (cpuSeconds() - cpuBefore) * 1e3 / static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["scene_draw_calls"] = front.sceneStats().drawCalls;
    state.counters["overlay_draw_calls"] = front.overlayDrawCalls();
    state.counters["instances"] = front.sceneStats().instances;
    state.counters["triangles"] = front.sceneStats().triangles;
    state.counters["samples"] = front.sceneStats().samples;
}

}  // namespace

BENCHMARK(BM_DrawLargeLevel)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

int main(int argc, char** argv) {
    // 60 frames per second leaves 16.7 ms a frame for the game and the drawing together.
    bench::budgetGoal("large level drawn at 60 fps", "BM_DrawLargeLevel", 16.7e6);
    bench::counterGoal("draw calls a frame", "BM_DrawLargeLevel", "scene_draw_calls", 40);
    return bench::runAndCheck(argc, argv);
}
