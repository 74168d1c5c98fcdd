// The frame step on a generated track: N static track pieces, each with a collider and a
// component that has no per-frame hook, and a runner carrying a tower of 30 cubes along it.
// The cost of a frame must grow slowly with N, and a steady frame must not touch the heap.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/Body.h"
#include "engine/BoxCollider.h"
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "support/AllocCount.h"
#include "support/Goals.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kTowerCubes = 30;
constexpr int kPiecesPerRow = 5;  // a floor tile and four pieces in the lanes
constexpr float kRowLength = 2.0f;
constexpr float kSpeed = 10.0f;

// A track piece: it counts what passes through it, and has no per-frame hook.
class Piece : public eng::Behaviour<Piece> {
public:
    int touches = 0;
    void onTriggerEnter(eng::SceneObject&) override { ++touches; }
    void onCollisionEnter(eng::SceneObject&) override { ++touches; }
};

// Runs along the track, weaving across the lanes, and starts again at its end.
class Runner : public eng::Behaviour<Runner> {
public:
    float length = 0;
    float clock = 0;
    void onFrame() override {
        clock += time().deltaTime;
        eng::Vec3 p = object().position();
        float z = p.z + kSpeed * time().deltaTime;
        if (z > length) z -= length;
        object().setPosition({std::sin(clock * 1.3f) * 1.5f, p.y, z});
    }
};

void buildTrack(eng::Scene& s, int pieces) {
    int rows = pieces / kPiecesPerRow;
    for (int r = 0; r < rows; ++r) {
        float z = r * kRowLength;
        auto floor = s.create("floor");
        floor->setLocalPosition({0, -0.5f, z});
        floor->addComponent<eng::BoxCollider>().size = {4, 1, kRowLength};
        floor->addComponent<Piece>();
        for (int lane = 0; lane < kPiecesPerRow - 1; ++lane) {
            // Cubes to pick up, coins and walls, in a repeating pattern.
            int kind = (r + lane) % 4;
            auto o = s.create(kind == 3 ? "wall" : (kind == 2 ? "coin" : "cube"));
            o->setLocalPosition({-1.5f + lane, kind == 3 ? 0.25f : 0.5f, z});
            auto& c = o->addComponent<eng::BoxCollider>();
            c.size =
                kind == 3 ? eng::Vec3{1, 0.5f, 0.3f} : (kind == 2 ? eng::Vec3{0.5f, 0.5f, 0.1f} : eng::Vec3{1, 1, 1});
            c.isTrigger = kind != 3;
            o->addComponent<Piece>();
        }
    }
    auto runner = s.create("runner");
    runner->setLocalPosition({0, 0.5f, 0});
    runner->addComponent<eng::Body>().kinematic = true;
    runner->addComponent<eng::BoxCollider>().isTrigger = true;
    runner->addComponent<Runner>().length = rows * kRowLength;
    auto tower = s.create("tower", runner);
    for (int i = 0; i < kTowerCubes; ++i) {
        auto cube = s.create("cube", tower);
        cube->setLocalPosition({0, 1.0f + i, 0});
        cube->addComponent<eng::BoxCollider>();
        cube->addComponent<eng::Body>();
        cube->addComponent<Piece>();
    }
}

// A track of `cubes` loose cubes resting on one long floor, each with a collider and a falling
// body, as a level's cubes are: unloading them must not cost more per cube as they grow.
void buildCubes(eng::Scene& s, int cubes) {
    const int rows = cubes / (kPiecesPerRow - 1);
    auto floor = s.create("floor");
    floor->setLocalPosition({0, -0.5f, rows * kRowLength / 2});
    floor->addComponent<eng::BoxCollider>().size = {4, 1, rows * kRowLength};
    for (int i = 0; i < cubes; ++i) {
        auto cube = s.create("cube");
        cube->setLocalPosition({-1.5f + static_cast<float>(i % (kPiecesPerRow - 1)), 0.5f,
                                static_cast<float>(i / (kPiecesPerRow - 1)) * kRowLength});
        cube->addComponent<eng::BoxCollider>();
        cube->addComponent<eng::Body>();
        cube->addComponent<Piece>();
    }
}

void BM_FrameTrack(benchmark::State& state) {
    const int pieces = static_cast<int>(state.range(0));
    eng::Engine engine;
    engine.scenes().add("track", [pieces](eng::Scene& s) { buildTrack(s, pieces); });
    engine.start();
    // Two laps first: everything has started, settled and met every piece once.
    float lap = static_cast<float>(pieces / kPiecesPerRow) * kRowLength / kSpeed;
    engine.runFor(2 * lap + 1, kDt);
    std::uint64_t before = bench::allocations();
    bench::traceAllocations(bench::tracedAllocationsWanted());
    for (auto _ : state) engine.frame(kDt);
    bench::traceAllocations(0);
    std::uint64_t allocated = bench::allocations() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(allocated) / static_cast<double>(state.iterations());
    state.counters["colliders"] = static_cast<double>(engine.scene().physics().colliderCount());
    state.counters["contacts"] = static_cast<double>(engine.scene().physics().contactCount());
    if (engine.errorCount() > 0) state.SkipWithError("the scene reported errors");
}

// Loading the track scene and replacing it by an empty one: building, creating every
// component, the first frame, and tearing it all down again.
void BM_LoadAndUnloadTrack(benchmark::State& state) {
    const int pieces = static_cast<int>(state.range(0));
    eng::Engine engine;
    engine.scenes().add("track", [pieces](eng::Scene& s) { buildTrack(s, pieces); });
    engine.scenes().add("empty", [](eng::Scene&) {});
    engine.start();
    for (auto _ : state) {
        engine.scenes().load("track");
        engine.frame(kDt);
        engine.scenes().load("empty");
        engine.frame(kDt);
    }
    state.counters["objects_per_second"] =
        benchmark::Counter(pieces + kTowerCubes + 2, benchmark::Counter::kIsIterationInvariantRate);
}

// The same for a track of loose cubes with falling bodies.
void BM_LoadAndUnloadCubes(benchmark::State& state) {
    const int cubes = static_cast<int>(state.range(0));
    eng::Engine engine;
    engine.scenes().add("cubes", [cubes](eng::Scene& s) { buildCubes(s, cubes); });
    engine.scenes().add("empty", [](eng::Scene&) {});
    engine.start();
    for (auto _ : state) {
        engine.scenes().load("cubes");
        engine.frame(kDt);
        engine.scenes().load("empty");
        engine.frame(kDt);
    }
}

}  // namespace

BENCHMARK(BM_LoadAndUnloadCubes)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAndUnloadTrack)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameTrack)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    const double decade = std::log2(10.0);
    bench::ratioGoal("frame cost per doubling, 100 -> 10,000 pieces", "BM_FrameTrack/10000", "BM_FrameTrack/100", 1.3,
                     2 * decade);
    bench::ratioGoal("frame cost per doubling, 100 -> 1,000 pieces", "BM_FrameTrack/1000", "BM_FrameTrack/100", 1.3,
                     decade);
    bench::ratioGoal("frame cost per doubling, 1,000 -> 10,000 pieces", "BM_FrameTrack/10000", "BM_FrameTrack/1000",
                     1.3, decade);
    // Loading is linear in the pieces: twice the pieces, at most 2.2 times the time.
    bench::ratioGoal("load + unload cost per doubling, 1,000 -> 10,000 pieces", "BM_LoadAndUnloadTrack/10000",
                     "BM_LoadAndUnloadTrack/1000", 2.2, decade);
    bench::ratioGoal("load + unload cost per doubling, 1,000 -> 10,000 cubes with bodies",
                     "BM_LoadAndUnloadCubes/10000", "BM_LoadAndUnloadCubes/1000", 2.2, decade);
    for (const char* n : {"100", "1000", "10000"})
        bench::counterGoal(std::string("heap allocations per steady frame, ") + n + " pieces",
                           std::string("BM_FrameTrack/") + n, "allocs_per_frame", 0);
    return bench::runAndCheck(argc, argv);
}
