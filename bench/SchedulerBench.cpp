// Timed calls and routines: the cost of scheduling and firing one item, and the frame cost of
// items that are not due yet (there should be none).
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "support/AllocCount.h"
#include "support/Goals.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kFramesPerSecond = 60;

class Timer : public eng::Behaviour<Timer> {
public:
    long fired = 0;
    void tick() { ++fired; }
    eng::Routine pause(float seconds) {
        co_await eng::wait(seconds);
        ++fired;
    }
    const eng::Operations& operations() const override {
        static const eng::Operations ops = eng::Operations().add("tick", &Timer::tick);
        return ops;
    }
};

// A small scene with one timer object, loaded and started.
struct TimerScene {
    eng::Engine engine;
    Timer* timer = nullptr;

    TimerScene() {
        engine.scenes().add("timers", [this](eng::Scene& s) { timer = &s.create("timer")->addComponent<Timer>(); });
        engine.start();
        engine.run(2, kDt);
    }
};

// Each item is due at a different frame within the next second.
float delayOf(long i, long items) { return static_cast<float>(i) / static_cast<float>(items); }

void perItem(benchmark::State& state, long items, std::uint64_t allocations) {
    // Seconds per item, shown with its prefix ("113n" is 113 ns).
    state.counters["time_per_item"] = benchmark::Counter(
        static_cast<double>(items), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_item"] =
        static_cast<double>(allocations) / static_cast<double>(items) / static_cast<double>(state.iterations());
}

void BM_TimedCalls(benchmark::State& state) {
    const long items = state.range(0);
    TimerScene scene;
    std::uint64_t before = bench::allocations();
    for (auto _ : state) {
        for (long i = 0; i < items; ++i) scene.timer->invoke("tick", delayOf(i, items));
        scene.engine.run(kFramesPerSecond + 2, kDt);
    }
    perItem(state, items, bench::allocations() - before);
    if (scene.timer->fired != items * static_cast<long>(state.iterations()))
        state.SkipWithError("not every call fired");
}

void BM_Routines(benchmark::State& state) {
    const long items = state.range(0);
    TimerScene scene;
    std::uint64_t before = bench::allocations();
    for (auto _ : state) {
        for (long i = 0; i < items; ++i) scene.timer->startRoutine(scene.timer->pause(delayOf(i, items)));
        scene.engine.run(kFramesPerSecond + 2, kDt);
    }
    perItem(state, items, bench::allocations() - before);
    if (scene.timer->fired != items * static_cast<long>(state.iterations()))
        state.SkipWithError("not every routine ended");
}

// One frame with `range(0)` items waiting far in the future: half timed calls, half routines.
void BM_FrameWithPending(benchmark::State& state) {
    const long items = state.range(0);
    TimerScene scene;
    for (long i = 0; i < items; ++i) {
        float far = 1e6f + static_cast<float>(i);
        if (i % 2)
            scene.timer->invoke("tick", far);
        else
            scene.timer->startRoutine(scene.timer->pause(far));
    }
    scene.engine.run(2, kDt);
    for (auto _ : state) scene.engine.frame(kDt);
    state.counters["pending"] = static_cast<double>(scene.engine.scene().scheduler().pendingCount());
}

}  // namespace

BENCHMARK(BM_TimedCalls)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Routines)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithPending)->Arg(0)->Arg(10000);

int main(int argc, char** argv) {
    bench::ratioGoal("frame with 10,000 items pending far ahead / with none", "BM_FrameWithPending/10000",
                     "BM_FrameWithPending/0", 1.15);
    return bench::runAndCheck(argc, argv);
}
