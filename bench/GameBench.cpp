// The game as a whole, headless: frames of play, and from a new engine to the first frame of
// the loading scene.
#include <benchmark/benchmark.h>

#include <time.h>

#include <filesystem>

#include "content/BuildList.h"
#include "content/LevelHud.h"
#include "content/RunKit.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "game/Statics.h"
#include "game/level/GameManager.h"
#include "game/services/Authentication.h"
#include "support/AllocCount.h"
#include "support/Goals.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

// Everything a launch does before the player sees the loading screen: the engine with its
// store file, the build list, the loading scene built, its components created and started.
void BM_StartUpToLoadingScene(benchmark::State& state) {
    auto folder = std::filesystem::temp_directory_path() / "tr-bench-startup";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    for (auto _ : state) {
        {
            eng::EngineConfig config;
            config.storeFile = folder / "progress.json";
            eng::Engine engine(config);
            engine.log().setEcho(eng::Log::Level::Off);
            content::registerBuildList(engine.scenes());
            engine.start(content::kLoadingIndex);
            engine.frame(kDt);
            if (engine.scene().buildIndex() != content::kLoadingIndex) state.SkipWithError("not on the loading scene");
            state.PauseTiming();  // closing the engine is not part of the launch
        }
        state.ResumeTiming();
    }
    std::filesystem::remove_all(folder);
}

// A busy first straight built with the run kit: a tower of 30 cubes, cubes of its colour to
// take every few units, rows of coins, the magnet pickups and their followers, low walls.
constexpr int kPlayFrames = 480;  // eight seconds of play, well before the finish

struct BusyRun {
    eng::Engine engine;
    content::LevelHud hud;

    BusyRun() {
        game::resetStatics();
        engine.log().setEcho(eng::Log::Level::Off);
        engine.scenes().add("1", [this](eng::Scene& s) {
            s.create("Analytics")->addComponent<game::Authentication>();  // running since the loading scene
            hud = content::buildLevelHud(s);
            content::RunKit kit(s, "yellow");
            kit.straight(-10, 110.5f);
            for (int i = 0; i < 30; ++i) kit.cube(-1.2f + 1.2f * static_cast<float>(i % 3), 4.0f + 3.0f * i, "yellow", i % 2);
            for (int i = 0; i < 40; ++i)
                for (float x : {-1.0f, 0.0f, 1.0f}) kit.coin({x, 0.5f, 3.0f + 2.0f * i});
            kit.magnetPickup({0, 0.5f, 6}, "Magnet");
            kit.magnetPickup({0, 0.5f, 12}, "mag1");
            for (int i = 0; i < 10; ++i) kit.magnetFollower({1.5f, 0.5f, 20.0f + 4.0f * i});
            for (float z : {35.0f, 55.0f, 75.0f}) kit.wall({0, 0, z}, 1);
            kit.ladder({0, 0, 95});
            kit.ending({0, 0, 95});
            kit.run({0, 0, 0}, 30);
        });
        engine.start();
        engine.frame(kDt);
        hud.manager->gameStart();
    }
};

// CPU time of this thread: the frame loop's own cost, whatever else runs on the machine.
double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The frames of play (this thread's CPU time): per frame, and the heap allocations they make.
void BM_BusyRunFrame(benchmark::State& state) {
    std::uint64_t allocations = 0, frames = 0;
    std::uint64_t errors = 0;
    for (auto _ : state) {
        BusyRun run;
        std::uint64_t before = bench::allocations();
        double start = threadSeconds();
        for (int i = 0; i < kPlayFrames; ++i) run.engine.frame(kDt);
        state.SetIterationTime(threadSeconds() - start);
        allocations += bench::allocations() - before;
        frames += kPlayFrames;
        errors += run.engine.errorCount();
    }
    state.counters["frame"] = benchmark::Counter(kPlayFrames, benchmark::Counter::kIsIterationInvariantRate |
                                                                  benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    if (errors > 0) state.SkipWithError("the run reported errors");
}

}  // namespace

BENCHMARK(BM_BusyRunFrame)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUpToLoadingScene)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    bench::budgetGoal("eight seconds of play on the busy straight (480 frames, 16.7 us each)", "BM_BusyRunFrame",
                      kPlayFrames * 16.7e3);
    bench::budgetGoal("start-up to the first frame of the loading scene", "BM_StartUpToLoadingScene", 100e6);
    return bench::runAndCheck(argc, argv);
}
