// The tween engine: the frame cost of running moves, and the win burst of the coin flight
// (twenty coins from the pool to the counter and back into the pool).
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "game/Statics.h"
#include "game/rewards/CoinManger.h"
#include "support/AllocCount.h"
#include "support/Goals.h"
#include "tween/Tweens.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

// `range(0)` objects, each moving to a far point for longer than any run: every frame steps all of them.
void BM_TweenFrame(benchmark::State& state) {
    const long count = state.range(0);
    eng::Engine engine;
    std::vector<eng::Ref<eng::SceneObject>> boxes;
    engine.scenes().add("tweens", [&](eng::Scene& s) {
        for (long i = 0; i < count; ++i) boxes.push_back(s.create("box"));
    });
    engine.start();
    engine.frame(kDt);
    auto& tweens = engine.system<tween::Tweens>();
    for (auto& b : boxes) tweens.move(b, {100, 50, 1000}, 1e7f).setEase(tween::Ease::InOutQuad);
    engine.run(2, kDt);
    std::uint64_t before = bench::allocations();
    for (auto _ : state) engine.frame(kDt);
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::allocations() - before) / static_cast<double>(state.iterations());
    state.counters["tweens"] = static_cast<double>(tweens.activeCount());
}

// One win burst: twenty flights of 0.5 to 1 s, run until every coin is back in the pool.
void BM_CoinBurst(benchmark::State& state) {
    game::resetStatics();
    eng::Engine engine;
    eng::Ref<game::CoinManger> coins;
    engine.scenes().add("coins", [&](eng::Scene& s) {
        auto coin = s.create("Coin");
        auto counter = s.create("Counter");
        counter->setPosition({500, 900, 0});
        auto& m = s.create("CoinAnimator")->addComponent<game::CoinManger>();
        m.animateCoinTemplate = coin;
        m.target = counter;
        m.maxCoin = 30;
        coins = m.self();
    });
    engine.start();
    engine.frame(kDt);
    std::uint64_t before = bench::allocations();
    long frames = 0;
    for (auto _ : state) {
        coins->animate({270, 480, 0}, 20);
        while (coins->freeCoinCount() < 30) {
            engine.frame(kDt);
            ++frames;
        }
    }
    const double bursts = static_cast<double>(state.iterations());
    state.counters["allocs_per_flight"] = static_cast<double>(bench::allocations() - before) / bursts / 20;
    state.counters["frames_per_burst"] = static_cast<double>(frames) / bursts;
}

}  // namespace

BENCHMARK(BM_TweenFrame)->Arg(0)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_CoinBurst)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    bench::ratioGoal("frame with 10,000 tweens / with 1,000 (cost per doubling)", "BM_TweenFrame/10000",
                     "BM_TweenFrame/1000", 2.5, 3.32);
    bench::counterGoal("heap allocations per frame with 10,000 tweens running", "BM_TweenFrame/10000",
                       "allocs_per_frame", 0);
    return bench::runAndCheck(argc, argv);
}
