// The shipped levels played headless as the game plays them, with the autoplayer at the
// controls: the frame step on the largest level, start-up, and memory over whole playthroughs.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <time.h>

#include <sstream>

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

// One play of the largest level, from tap to play to its end: the frames of play are timed
// (this thread's CPU time, the frame step alone) and their heap allocations counted. A steady
// frame is one in which the tower keeps its cubes, no object is made or destroyed and no sound
// starts (every pickup plays one).
void BM_LargestLevelFrame(benchmark::State& state) {
    const int level = largestLevel();
    std::uint64_t frames = 0, allocations = 0, allocatingFrames = 0, steady = 0, steadyAllocating = 0, errors = 0;
    double playerSeconds = 0, total = 0;
    int tallest = 0;
    std::size_t objects = 0;
    for (auto _ : state) {
        Game g(level);
        // The loading scene, then the level until the autoplayer has tapped to play.
        for (int i = 0; i < kFrameLimit && !g.onLevel(level); ++i) g.frame();
        for (int i = 0; i < kFrameLimit && !g.running(); ++i) g.frame();
        objects = g.engine->scene().objectCount();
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
            traces = bench::traceAllocations(0);
            std::uint64_t made = bench::allocations() - a0;
            seconds += t1 - t0;
            playerSeconds += t0 - p0;
            ++frames;
            allocations += made;
            allocatingFrames += made > 0;
            if (g.player.towerCubes() == cubes && g.engine->scene().objectCount() == before &&
                g.engine->audio().playedCount() == sounds) {
                ++steady;
                steadyAllocating += made > 0;
            }
            tallest = std::max(tallest, g.player.towerCubes());
        }
        state.SetIterationTime(seconds);
        total += seconds;
        errors += g.engine->errorCount();
    }
    auto per = [&](double v) { return v / static_cast<double>(std::max<std::uint64_t>(frames, 1)); };
    state.counters["level"] = level;
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["tallest"] = tallest;
    state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["frame_us"] = 1e6 * per(total);
    state.counters["autoplayer_us"] = 1e6 * per(playerSeconds);
    state.counters["allocs_per_frame"] = per(static_cast<double>(allocations));
    state.counters["allocating_frames"] = per(static_cast<double>(allocatingFrames));
    state.counters["steady_allocating"] =
        static_cast<double>(steadyAllocating) / static_cast<double>(std::max<std::uint64_t>(steady, 1));
    if (errors > 0) state.SkipWithError("the level reported errors");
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
// resident size, and the heap in use after each, which must not grow.
void BM_FivePlaythroughs(benchmark::State& state) {
    std::size_t first = 0, last = 0;
    int failed = 0;
    for (auto _ : state) {
        for (int run = 0; run < 5; ++run) {
            app::HeadlessOptions options;
            options.levels = "1-" + std::to_string(content::kLevelCount);
            std::ostringstream report;
            game::resetStatics();
            app::HeadlessRunner runner(options, report);
            failed += runner.run() != 0;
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
    if (failed > 0) state.SkipWithError("a playthrough did not win every level");
}

}  // namespace

// Whole plays, long enough on their own: not repeated.
BENCHMARK(BM_LargestLevelFrame)->UseManualTime()->Iterations(3)->Repetitions(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LaunchToLoadingScene)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FivePlaythroughs)->Iterations(1)->Repetitions(1)->Unit(benchmark::kSecond);

int main(int argc, char** argv) {
    bench::counterGoal("largest level: frame step during play, microseconds (60 fps x 1000)", "BM_LargestLevelFrame",
                       "frame_us", 16.7);
    bench::counterGoal("largest level: share of steady frames that allocate", "BM_LargestLevelFrame",
                       "steady_allocating", 0);
    bench::budgetGoal("launch to the first frame of the loading scene", "BM_LaunchToLoadingScene", 100e6);
    bench::counterGoal("heap growth over five playthroughs, KiB", "BM_FivePlaythroughs", "heap_growth_kib", 64);
    return bench::runAndCheck(argc, argv);
}
