// The game as a whole, headless: frames of play, and from a new engine to the first frame of
// the loading scene.
#include <benchmark/benchmark.h>
#include <time.h>

#include <filesystem>

#include "content/scenes/BuildList.h"
#include "content/scenes/LevelHud.h"
#include "content/scenes/RunKit.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "game/Statics.h"
#include "game/level/GameManager.h"
#include "game/run/CharactereController.h"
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

// Runs on the first straight built with the run kit, carrying a tower of 30 cubes.
//  - busy: cubes of the tower's colour to take every few units, rows of coins, the magnet
//    pickups and their followers, low walls; eight seconds of play, all of it measured.
//  - cruise: the magnets and a few coins taken in the first metres, then open track; the
//    frames after every effect has ended are steady and are measured.
constexpr int kPlayFrames = 480;
constexpr int kCruiseSettle = 180;  // three seconds: the pickups' flights and effects are over

struct Run {
    eng::Engine engine;
    content::LevelHud hud;

    explicit Run(bool busy) {
        game::resetStatics();
        engine.log().setEcho(eng::Log::Level::Off);
        engine.scenes().add("1", [this, busy](eng::Scene& s) {
            s.create("Analytics")->addComponent<game::Authentication>();  // running since the loading scene
            hud = content::buildLevelHud(s);
            content::RunKit kit(s, "yellow");
            kit.straight(-10, 110.5f);
            kit.magnetPickup({0, 0.5f, 3}, "Magnet");
            kit.magnetPickup({0, 0.5f, 6}, "mag1");
            for (int i = 0; i < 10; ++i) kit.magnetFollower({1.5f, 0.5f, 8.0f + 2.0f * i});
            int rows = busy ? 40 : 3;
            for (int i = 0; i < rows; ++i)
                for (float x : {-1.0f, 0.0f, 1.0f}) kit.coin({x, 0.5f, 4.0f + 2.0f * i});
            if (busy) {
                for (int i = 0; i < 30; ++i)
                    kit.cube(-1.2f + 1.2f * static_cast<float>(i % 3), 4.0f + 3.0f * i, "yellow", i % 2);
                for (float z : {35.0f, 55.0f, 75.0f}) kit.wall({0, 0, z}, 1);
            }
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

// The measured frames (this thread's CPU time): per frame, the heap allocations they make and
// the share of frames that allocate at all.
void runFrames(benchmark::State& state, bool busy) {
    const int settle = busy ? 0 : kCruiseSettle;
    const int measured = kPlayFrames - settle;
    std::uint64_t allocations = 0, frames = 0, allocatingFrames = 0, errors = 0;
    for (auto _ : state) {
        Run run(busy);
        run.engine.run(settle, kDt);
        std::uint64_t before = bench::allocations();
        bench::traceAllocations(bench::tracedAllocationsWanted());
        double start = threadSeconds();
        for (int i = 0; i < measured; ++i) {
            std::uint64_t frameStart = bench::allocations();
            run.engine.frame(kDt);
            if (bench::allocations() != frameStart) ++allocatingFrames;
        }
        state.SetIterationTime(threadSeconds() - start);
        bench::traceAllocations(0);
        allocations += bench::allocations() - before;
        frames += static_cast<std::uint64_t>(measured);
        errors += run.engine.errorCount();
        if (game::CharactereController::state != game::CharactereController::gameState::playing)
            state.SkipWithError("the run ended before the measured frames did");
    }
    state.counters["frame"] =
        benchmark::Counter(measured, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["allocating_frames"] = static_cast<double>(allocatingFrames) / static_cast<double>(frames);
    if (errors > 0) state.SkipWithError("the run reported errors");
}

void BM_BusyRunFrame(benchmark::State& state) { runFrames(state, true); }
void BM_CruiseFrame(benchmark::State& state) { runFrames(state, false); }

}  // namespace

BENCHMARK(BM_BusyRunFrame)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CruiseFrame)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUpToLoadingScene)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // The busy straight is a stress case beyond any shipped level (the level benchmark holds
    // the largest one to 16.7 us): its figure is reported, not judged.
    bench::budgetGoal("steady cruise: 300 frames, 16.7 us each", "BM_CruiseFrame",
                      (kPlayFrames - kCruiseSettle) * 16.7e3);
    bench::counterGoal("heap allocations per steady cruise frame", "BM_CruiseFrame", "allocs_per_frame", 0);
    bench::budgetGoal("start-up to the first frame of the loading scene", "BM_StartUpToLoadingScene", 100e6);
    return bench::runAndCheck(argc, argv);
}
