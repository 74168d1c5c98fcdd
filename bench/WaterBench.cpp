// A frame of a track with water pools: every pool waves its mesh and rebuilds its collider each
// frame. The pools must cost little against the rest of a long track, and the cost of a frame
// with pools must grow slowly with the track.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/BoxCollider.h"
#include "engine/Engine.h"
#include "engine/MeshCollider.h"
#include "engine/MeshFilter.h"
#include "engine/Scene.h"
#include "game/Statics.h"
#include "game/run/WaterController.h"
#include "support/Goals.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kPools = 3;

void buildTrack(eng::Scene& s, int pieces, bool water) {
    for (int i = 0; i < pieces; ++i) {
        auto o = s.create("piece");
        o->setLocalPosition({static_cast<float>(i % 4) - 1.5f, 0.5f, static_cast<float>(i / 4) * 2.0f});
        o->addComponent<eng::BoxCollider>().isTrigger = true;
    }
    if (!water) return;
    for (int p = 0; p < kPools; ++p) {
        auto pool = s.create("water");
        pool->setLocalPosition({0, -0.2f, 20.0f + 30.0f * static_cast<float>(p)});
        auto& filter = pool->addComponent<eng::MeshFilter>();
        filter.mesh = eng::Mesh::grid("water", 8, 16, 4, 8);  // 153 vertices
        pool->addComponent<eng::MeshCollider>();
        auto& w = pool->addComponent<game::WaterController>();
        w.meshF = filter.self();
        w.shakeSpeed = 1.5f;
    }
}

void BM_Track(benchmark::State& state, bool water) {
    game::resetStatics();
    const int pieces = static_cast<int>(state.range(0));
    eng::Engine engine;
    engine.scenes().add("track", [pieces, water](eng::Scene& s) { buildTrack(s, pieces, water); });
    engine.start();
    engine.run(10, kDt);
    for (auto _ : state) engine.frame(kDt);
    if (engine.errorCount() > 0) state.SkipWithError("the scene reported errors");
}

void BM_TrackWithWater(benchmark::State& state) { BM_Track(state, true); }
void BM_TrackWithoutWater(benchmark::State& state) { BM_Track(state, false); }

}  // namespace

BENCHMARK(BM_TrackWithWater)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TrackWithoutWater)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    bench::ratioGoal("frame with three pools per doubling, 100 -> 10,000 pieces", "BM_TrackWithWater/10000",
                     "BM_TrackWithWater/100", 1.1, 2 * std::log2(10.0));
    return bench::runAndCheck(argc, argv);
}
