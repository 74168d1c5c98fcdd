// The shipped levels played headless as the game plays them, with the autoplayer at the
// controls: the frame step on the largest level, start-up, and memory over whole playthroughs.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <time.h>

#include <iostream>
#include <sstream>
#include <thread>

#include "app/Game.h"
#include "app/headless/Autoplayer.h"
#include "app/headless/HeadlessRunner.h"
#include "content/scenes/BuildList.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "game/Statics.h"
#include "game/run/CharactereController.h"
#include "support/AllocCount.h"
#include "support/Goals.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kFrameLimit = 60 * 300;  // a level that takes longer than five minutes is stuck

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The game from launch, on a store in memory that says the player is on `level`.
struct Game {
    std::unique_ptr<eng::Engine> engine;
    app::Autoplayer player;

    explicit Game(int level) : engine(makeEngine(level)), player(*engine) { engine->start(content::kLoadingIndex); }
    static std::unique_ptr<eng::Engine> makeEngine(int level) {
        game::resetStatics();
        auto e = app::makeGame({});
        e->log().setEcho(eng::Log::Level::Off);
        e->prefs().setInt("current_level", level - 1);
        return e;
    }
    void frame() {
        player.beforeFrame();
        engine->frame(kDt);
    }
    bool onLevel(int level) const {
        return engine->hasScene() && engine->scene().buildIndex() == content::kFirstLevelIndex + level - 1;
    }
    // Tapped to play and not yet won or lost.
    static bool running() {
        return game::CharactereController::state == game::CharactereController::gameState::playing;
    }
};

// The level whose scene holds the most objects.
int largestLevel() {
    static const int largest = [] {
        int best = 1;
        std::size_t most = 0;
        for (int n = 1; n <= content::kLevelCount; ++n) {
            Game g(n);
            for (int i = 0; i < 600 && !g.onLevel(n); ++i) g.engine->frame(kDt);
            g.engine->frame(kDt);
            if (g.onLevel(n) && g.engine->scene().objectCount() > most)
                most = g.engine->scene().objectCount(), best = n;
        }
        return best;
    }();
    return largest;
}

// What the frames of play measured: the frame step alone (this thread's CPU time, the
// autoplayer timed apart) and its heap allocations. A steady frame is one in which the tower
// keeps its cubes, no object is made or destroyed and no sound starts (every pickup plays one).
struct PlayFigures {
    std::uint64_t frames = 0, allocations = 0, allocatingFrames = 0, steady = 0, steadyAllocating = 0, errors = 0;
    double seconds = 0, playerSeconds = 0;
    int tallest = 0;
    std::size_t objects = 0;
};

// One play of `level` from launch: the loading scene, then the level until the autoplayer has
// tapped to play (not measured), then every frame of play to its end (measured). Returns the
// CPU time of the frame steps.
double playMeasured(int level, PlayFigures& f) {
    Game g(level);
    for (int i = 0; i < kFrameLimit && !g.onLevel(level); ++i) g.frame();
    for (int i = 0; i < kFrameLimit && !g.running(); ++i) g.frame();
    f.objects = g.engine->scene().objectCount();
    double seconds = 0;
    int traces = bench::tracedAllocationsWanted();  // of the frame step only
    for (int i = 0; i < kFrameLimit && g.running() && g.onLevel(level); ++i) {
        int cubes = g.player.towerCubes();
        std::size_t before = g.engine->scene().objectCount();
        long long sounds = g.engine->audio().playedCount();
        double p0 = threadSeconds();
        g.player.beforeFrame();
        std::uint64_t a0 = bench::allocations();
        bench::traceAllocations(traces);
        double t0 = threadSeconds();
        g.engine->frame(kDt);
        double t1 = threadSeconds();
        int tracesLeft = bench::traceAllocations(0);
        std::uint64_t made = bench::allocations() - a0;
        // Which frame the stacks above belong to (allocations of other threads count too).
        if (made > 0 && tracesLeft < traces)
            std::cerr << "==== level " << level << ", frame " << i << " of play: " << made << " allocations\n";
        traces = tracesLeft;
        seconds += t1 - t0;
        f.playerSeconds += t0 - p0;
        ++f.frames;
        f.allocations += made;
        f.allocatingFrames += made > 0;
        if (g.player.towerCubes() == cubes && g.engine->scene().objectCount() == before &&
            g.engine->audio().playedCount() == sounds) {
            ++f.steady;
            f.steadyAllocating += made > 0;
        }
        f.tallest = std::max(f.tallest, g.player.towerCubes());
    }
    f.seconds += seconds;
    f.errors += g.engine->errorCount();
    return seconds;
}

// One play of the largest level, from tap to play to its end.
void BM_LargestLevelFrame(benchmark::State& state) {
    const int level = largestLevel();
    PlayFigures f;
    for (auto _ : state) state.SetIterationTime(playMeasured(level, f));
    auto per = [&](double v) { return v / static_cast<double>(std::max<std::uint64_t>(f.frames, 1)); };
    state.counters["level"] = level;
    state.counters["objects"] = static_cast<double>(f.objects);
    state.counters["tallest"] = f.tallest;
    state.counters["frames"] = static_cast<double>(f.frames) / static_cast<double>(state.iterations());
    state.counters["frame_us"] = 1e6 * per(f.seconds);
    state.counters["autoplayer_us"] = 1e6 * per(f.playerSeconds);
    state.counters["allocs_per_frame"] = per(static_cast<double>(f.allocations));
    state.counters["allocating_frames"] = per(static_cast<double>(f.allocatingFrames));
    state.counters["steady_allocating"] =
        static_cast<double>(f.steadyAllocating) / static_cast<double>(std::max<std::uint64_t>(f.steady, 1));
    if (f.errors > 0) state.SkipWithError("the level reported errors");
}

// Every shipped level played once from tap to its end: the frames that allocate, events
// (pickups, walls, water, the finish) included, and the level with the most of them.
void BM_EveryLevelFrames(benchmark::State& state) {
    PlayFigures all;
    std::uint64_t worstFrames = 0;
    int worst = 0;
    for (auto _ : state) {
        double seconds = 0;
        for (int n = 1; n <= content::kLevelCount; ++n) {
            PlayFigures f;
            seconds += playMeasured(n, f);
            all.frames += f.frames, all.allocations += f.allocations, all.allocatingFrames += f.allocatingFrames;
            all.seconds += f.seconds, all.errors += f.errors;
            if (f.allocatingFrames > worstFrames) worstFrames = f.allocatingFrames, worst = n;
        }
        state.SetIterationTime(seconds);
    }
    const double frames = static_cast<double>(std::max<std::uint64_t>(all.frames, 1));
    state.counters["frames"] = static_cast<double>(all.frames);
    state.counters["frame_us"] = 1e6 * all.seconds / frames;
    state.counters["allocs_per_frame"] = static_cast<double>(all.allocations) / frames;
    state.counters["allocating_frames"] = static_cast<double>(all.allocatingFrames);
    state.counters["worst_level"] = worst;
    state.counters["worst_level_allocating"] = static_cast<double>(worstFrames);
    if (all.errors > 0) state.SkipWithError("a level reported errors");
}

// Launch of the game as the command line makes it, to the first frame of the loading scene.
void BM_LaunchToLoadingScene(benchmark::State& state) {
    for (auto _ : state) {
        {
            Game g(1);
            g.engine->frame(kDt);
            if (g.engine->scene().buildIndex() != content::kLoadingIndex)
                state.SkipWithError("not on the loading scene");
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}

// Five whole playthroughs (every level, from a fresh store in memory) in one process: the peak
// resident size, the heap in use after each, which must not grow, and how fast they play.
void BM_FivePlaythroughs(benchmark::State& state) {
    std::size_t first = 0, last = 0;
    int failed = 0;
    double simulated = 0, cpu = 0;
    for (auto _ : state) {
        for (int run = 0; run < 5; ++run) {
            app::HeadlessOptions options;
            options.levels = "1-" + std::to_string(content::kLevelCount);
            std::ostringstream report;
            game::resetStatics();
            app::HeadlessRunner runner(options, report);
            const double t0 = threadSeconds();
            failed += runner.run() != 0;
            cpu += threadSeconds() - t0;
            simulated += runner.simulatedSeconds();
            malloc_trim(0);
            std::size_t inUse = mallinfo2().uordblks;
            if (run == 0) first = inUse;
            last = inUse;
        }
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_mib"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    state.counters["heap_after_first_kib"] = static_cast<double>(first) / 1024.0;
    state.counters["heap_after_fifth_kib"] = static_cast<double>(last) / 1024.0;
    state.counters["heap_growth_kib"] = (static_cast<double>(last) - static_cast<double>(first)) / 1024.0;
    // The whole game headless (autoplayer, frames, scene loads): simulated seconds per second
    // of this thread's CPU.
    state.counters["x_real_time"] = cpu > 0 ? simulated / cpu : 0;
    if (failed > 0) state.SkipWithError("a playthrough did not win every level");
}

// `--check-levels` on the shipped files as the command line runs it, its report kept aside:
// the wall time (the levels are shared out to a process per core).
void BM_CheckLevels(benchmark::State& state) {
    int failed = 0;
    for (auto _ : state) {
        std::ostringstream report;
        std::streambuf* shown = std::cout.rdbuf(report.rdbuf());
        failed += app::checkLevels({}, {});
        std::cout.rdbuf(shown);
    }
    state.counters["cores"] = std::thread::hardware_concurrency();
    if (failed > 0) state.SkipWithError("a level file failed its check");
}

}  // namespace

// Whole plays, long enough on their own: not repeated.
BENCHMARK(BM_LargestLevelFrame)->UseManualTime()->Iterations(3)->Repetitions(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EveryLevelFrames)->UseManualTime()->Iterations(1)->Repetitions(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_CheckLevels)->UseRealTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LaunchToLoadingScene)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FivePlaythroughs)->Iterations(1)->Repetitions(1)->Unit(benchmark::kSecond);

int main(int argc, char** argv) {
    bench::counterGoal("largest level: frame step during play, microseconds (60 fps x 3000)", "BM_LargestLevelFrame",
                       "frame_us", 5.6);
    bench::counterGoal("largest level: share of steady frames that allocate", "BM_LargestLevelFrame",
                       "steady_allocating", 0);
    bench::counterGoal("every level: frames of play that allocate, events included", "BM_EveryLevelFrames",
                       "allocating_frames", 0);
    bench::budgetGoal("--check-levels on the shipped files, wall time", "BM_CheckLevels", 1e9);
    bench::budgetGoal("launch to the first frame of the loading scene", "BM_LaunchToLoadingScene", 100e6);
    bench::counterGoal("heap growth over five playthroughs, KiB", "BM_FivePlaythroughs", "heap_growth_kib", 64);
    bench::counterFloor("whole game headless from a fresh store, times real time", "BM_FivePlaythroughs", "x_real_time",
                        1000);
    return bench::runAndCheck(argc, argv);
}
