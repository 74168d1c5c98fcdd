// The analytics and advertising services: what a screen report costs (in memory and with the
// call log on disk), and what the services cost a frame while nothing happens.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "sdk/Ads.h"
#include "sdk/Analytics.h"
#include "support/AllocCount.h"
#include "support/Goals.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

struct EmptyScene {
    eng::Engine engine;
    explicit EmptyScene(bool services) {
        engine.scenes().add("empty", [](eng::Scene& s) { s.create("nothing"); });
        engine.start();
        if (services) {
            engine.system<sdk::Analytics>();
            engine.system<sdk::Ads>();
        }
        engine.run(2, kDt);
    }
};

// One frame of an empty scene, without (0) or with (1) both services idle.
void BM_IdleFrame(benchmark::State& state) {
    EmptyScene scene(state.range(0) == 1);
    std::uint64_t before = bench::allocations();
    for (auto _ : state) scene.engine.frame(kDt);
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::allocations() - before) / static_cast<double>(state.iterations());
}

// A screen report as the game makes it: the screen, then "level_success" with four parameters.
// range(0) = 1 appends each call to the call log file.
void BM_ScreenReport(benchmark::State& state) {
    eng::Engine engine;
    auto& analytics = engine.system<sdk::Analytics>();
    auto folder = std::filesystem::temp_directory_path() / "tr-bench-analytics";
    std::filesystem::create_directories(folder);
    if (state.range(0) == 1) analytics.setDataFolder(folder);
    analytics.setCollectionEnabled(true);
    for (auto _ : state) {
        analytics.setCurrentScreen("Start0", "Start0");
        analytics.logEvent("level_success", {{"stage_name", std::string("Vantrel0")},
                                             {"number_of_attempts", std::int64_t{1}},
                                             {"elapsed_time_sec", std::int64_t{1}},
                                             {"hint_used", std::int64_t{1}}});
    }
    analytics.setDataFolder({});
    std::filesystem::remove_all(folder);
}

}  // namespace

BENCHMARK(BM_IdleFrame)->Arg(0)->Arg(1);
BENCHMARK(BM_ScreenReport)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    bench::counterGoal("heap allocations per frame with both services idle", "BM_IdleFrame/1", "allocs_per_frame", 0);
    bench::ratioGoal("frame with both services idle / without them", "BM_IdleFrame/1", "BM_IdleFrame/0", 2.0);
    return bench::runAndCheck(argc, argv);
}
