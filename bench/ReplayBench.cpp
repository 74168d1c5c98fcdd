// Replays: what recording costs a frame of play, and reading and writing an hour of input.
#include <benchmark/benchmark.h>
#include <time.h>

#include <cmath>
#include <memory>
#include <optional>

#include "app/Game.h"
#include "app/headless/Autoplayer.h"
#include "app/replay/Replay.h"
#include "app/replay/ReplayRecorder.h"
#include "content/scenes/BuildList.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "game/Statics.h"
#include "game/run/CharactereController.h"
#include "support/Goals.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kLevel = 12;  // the last designed level: a long track, every kind of piece

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The frame step while the autoplayer plays level 12 from its tap to its end, with or without
// the recorder watching (in memory: no file is written during play in either case).
void levelFrames(benchmark::State& state, bool recording) {
    std::uint64_t frames = 0;
    double total = 0;
    for (auto _ : state) {
        game::resetStatics();
        auto engine = app::makeGame({});
        engine->log().setEcho(eng::Log::Level::Off);
        engine->prefs().setInt("current_level", kLevel - 1);
        std::optional<app::ReplayRecorder> recorder;
        if (recording) recorder.emplace(*engine, std::filesystem::path());
        app::Autoplayer player(*engine);
        engine->start(content::kLoadingIndex);
        auto onLevel = [&] { return engine->hasScene() && engine->scene().name() == std::to_string(kLevel); };
        auto running = [] {
            return game::CharactereController::state == game::CharactereController::gameState::playing;
        };
        for (int i = 0; i < 60 * 60 && !(onLevel() && running()); ++i) player.beforeFrame(), engine->frame(kDt);
        double seconds = 0;
        for (int i = 0; i < 60 * 300 && running() && onLevel(); ++i) {
            player.beforeFrame();
            const double t0 = threadSeconds();
            engine->frame(kDt);
            seconds += threadSeconds() - t0;
            ++frames;
        }
        state.SetIterationTime(seconds);
        total += seconds;
    }
    state.counters["frame_us"] = 1e6 * total / static_cast<double>(std::max<std::uint64_t>(frames, 1));
}

void BM_LevelFramePlain(benchmark::State& state) { levelFrames(state, false); }
void BM_LevelFrameRecorded(benchmark::State& state) { levelFrames(state, true); }

// An hour at 60 frames a second with the pointer moving every frame (a long drag: nothing to
// run-length), a "back" a second and a report line a second.
app::Replay hour() {
    app::Replay r;
    r.level = 1;
    for (int i = 0; i < 60 * 3600; ++i) {
        const float t = static_cast<float>(i) / 60;
        r.frames.push_back(
            {kDt,
             {{270 + 120 * std::sin(t), 300 + 0.25f * static_cast<float>(i % 7)}, i % 90 < 60, i % 60 == 0 ? 1u : 0u}});
        if (i % 60 == 59)
            r.report.push_back("frame " + std::to_string(i + 1) +
                               ": runner 0.00 0.00 10.00, tower 3, coins 2, hash 0123456789abcdef");
    }
    return r;
}

void BM_ReplayWriteHour(benchmark::State& state) {
    const app::Replay r = hour();
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = r.text();
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["file_mib"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
}

void BM_ReplayReadHour(benchmark::State& state) {
    const std::string text = hour().text();
    for (auto _ : state) {
        app::Replay r;
        std::string error;
        if (!app::Replay::parse(text, r, error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(r);
    }
}

}  // namespace

BENCHMARK(BM_LevelFramePlain)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelFrameRecorded)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplayWriteHour)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplayReadHour)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    bench::ratioGoal("recording a level run: frame step with the recorder against without", "BM_LevelFrameRecorded",
                     "BM_LevelFramePlain", 1.10);
    bench::budgetGoal("reading an hour of replay", "BM_ReplayReadHour", 500e6);
    bench::budgetGoal("writing an hour of replay", "BM_ReplayWriteHour", 500e6);
    bench::counterGoal("an hour of replay on disk, MiB", "BM_ReplayWriteHour", "file_mib", 8);
    return bench::runAndCheck(argc, argv);
}
