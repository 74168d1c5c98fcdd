// The analytics and advertising services: what a screen report costs (in memory and with the
// call log on disk), and what the services cost a frame while nothing happens.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "game/services/AdrelleAds.h"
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

// The advertising component's banner as the game meets it in play: the component started with
// the scene and its preloads came in (not counted); then initialisation's request for the banner
// runs in a frame, its load completes on the service's thread and its result reaches the scene
// in the next frame (counted: heap allocations on every thread). A new scene each time.
void BM_BannerRequestInPlay(benchmark::State& state) {
    eng::Engine engine;
    engine.settings().set("bannerUnitTest", "test-unit/banner/0000-0001");
    engine.settings().set("adKeyword", "arcade-runner-sample");
    engine.settings().set("adFillRate", std::to_string(state.range(0)));
    int loaded = 0, failed = 0;
    engine.scenes().add("ads", [&](eng::Scene& s) {
        auto& ads = s.create("Ads")->addComponent<game::AdrelleAds>();
        ads.OnAdLoadedEvent.push_back([&] { ++loaded; });
        ads.OnAdFailedToLoadEvent.push_back([&] { ++failed; });
    });
    engine.start();
    auto& ads = engine.system<sdk::Ads>();
    std::uint64_t made = 0;
    int traces = bench::tracedAllocationsWanted();
    for (auto _ : state) {
        engine.scenes().load("ads");
        ads.worker().hold(true);
        engine.frame(kDt);  // the component starts: initialisation and the preloads are under way
        ads.worker().drain();
        const int before = loaded + failed;
        std::uint64_t a0 = bench::allocations();
        bench::traceAllocations(traces);
        engine.frame(kDt);  // the preloads' results, and the banner's request
        ads.worker().drain();
        engine.frame(kDt);  // its result
        traces = bench::traceAllocations(0);
        made += bench::allocations() - a0;
        if (loaded + failed != before + 2) state.SkipWithError("the banner's result did not arrive");
    }
    state.counters["allocs_per_request"] = static_cast<double>(made) / static_cast<double>(state.iterations());
}

}  // namespace

BENCHMARK(BM_IdleFrame)->Arg(0)->Arg(1);
BENCHMARK(BM_BannerRequestInPlay)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScreenReport)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    bench::counterGoal("heap allocations per frame with both services idle", "BM_IdleFrame/1", "allocs_per_frame", 0);
    bench::counterGoal("heap allocations of the banner requested in play, filled", "BM_BannerRequestInPlay/1",
                       "allocs_per_request", 0);
    bench::counterGoal("heap allocations of the banner requested in play, not filled", "BM_BannerRequestInPlay/0",
                       "allocs_per_request", 0);
    bench::ratioGoal("frame with both services idle / without them", "BM_IdleFrame/1", "BM_IdleFrame/0", 2.0);
    return bench::runAndCheck(argc, argv);
}
