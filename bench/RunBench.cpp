// One frame of a level in play: the runner carrying its tower down a straight lined with
// cubes (half of them beside the lane, resting where they lie), coins and speed pads.
#include <benchmark/benchmark.h>

#include "content/scenes/LevelHud.h"
#include "content/scenes/RunKit.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "game/Statics.h"
#include "game/level/GameManager.h"
#include "game/run/CharactereController.h"
#include "game/services/Authentication.h"
#include "support/Goals.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr float kLength = 1000;

struct Level {
    eng::Engine engine;
    content::LevelHud hud;
    content::RunKit::Run run;

    explicit Level(int cubes) {
        game::resetStatics();
        engine.log().setEcho(eng::Log::Level::Off);
        engine.scenes().add("1", [this, cubes](eng::Scene& s) {
            s.create("Analytics")->addComponent<game::Authentication>();  // running since the loading scene
            hud = content::buildLevelHud(s);
            content::RunKit kit(s);
            kit.straight(-10, kLength + 20);
            const char* colours[] = {"yellow", "yellow", "red", "blue"};
            for (int i = 0; i < cubes; ++i) {
                float z = 10 + kLength * static_cast<float>(i) / static_cast<float>(cubes);
                float x = i % 2 == 0 ? 0.0f : (i % 4 == 1 ? 1.5f : -1.5f);
                kit.cube(x, z, colours[i % 4], i % 7 == 0 ? 2 : 0);
                kit.coin({-x, 0.5f, z + 2});
                if (i % 10 == 5) kit.speedPad({0, 0, z + 4});
            }
            kit.ending({0, 0, kLength});
            run = kit.run({}, 3);
        });
        engine.start();
        engine.frame(kDt);
        hud.manager->gameStart();
    }
    bool ended() const {
        using State = game::CharactereController::gameState;
        return run.runner->position().z > kLength - 20 || game::CharactereController::state == State::stop;
    }
};

void BM_LevelFrame(benchmark::State& state) {
    const int cubes = static_cast<int>(state.range(0));
    auto level = std::make_unique<Level>(cubes);
    for (auto _ : state) {
        level->engine.frame(kDt);
        if (level->ended()) {
            state.PauseTiming();
            level = std::make_unique<Level>(cubes);
            state.ResumeTiming();
        }
    }
    state.counters["objects"] = static_cast<double>(level->engine.scene().objectCount());
}

}  // namespace

BENCHMARK(BM_LevelFrame)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    // Even a track far busier than any level leaves almost all of a 60 Hz frame to drawing.
    bench::budgetGoal("a frame of a level with 400 track cubes", "BM_LevelFrame/400", 1e6);
    return bench::runAndCheck(argc, argv);
}
