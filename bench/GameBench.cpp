// The game as a whole, headless: from a new engine to the first frame of the loading scene.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "content/BuildList.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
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

}  // namespace

BENCHMARK(BM_StartUpToLoadingScene)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    bench::budgetGoal("start-up to the first frame of the loading scene", "BM_StartUpToLoadingScene", 100e6);
    return bench::runAndCheck(argc, argv);
}
