// Contacts: our broadphase against Bullet's dynamic AABB tree on the same boxes.
// 1,000, 10,000 and 100,000 boxes on a track, 1% or 10% of them moving every step; each step
// updates the moved boxes and the set of touching pairs.
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/Body.h"
#include "engine/BoxCollider.h"
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "support/Goals.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr int kLanes = 5;
constexpr float kSpacing = 2.0f;

struct Box {
    eng::Vec3 center, size;
};

// The static boxes sit in rows of lanes, never touching each other; the moving ones run
// along the track, weaving between lanes, and wrap at its end.
struct Layout {
    std::vector<Box> fixed;
    std::vector<Box> moving;
    float length = 0;

    explicit Layout(int boxes, int movers) {
        eng::Random random(7);
        int statics = boxes - movers;
        int rows = (statics + kLanes - 1) / kLanes;
        length = rows * kSpacing;
        for (int i = 0; i < statics; ++i) {
            float x = (i % kLanes - kLanes / 2) * kSpacing;
            float z = (i / kLanes) * kSpacing;
            eng::Vec3 size{random.range(0.8f, 1.6f), random.range(0.5f, 2.0f), random.range(0.8f, 1.6f)};
            fixed.push_back({{x, size.y * 0.5f, z}, size});
        }
        for (int i = 0; i < movers; ++i) moving.push_back({start(i, movers), {1, 1, 1}});
    }
    eng::Vec3 start(int i, int movers) const {
        return {(i % kLanes - kLanes / 2) * kSpacing, 0.5f,
                length * static_cast<float>(i) / static_cast<float>(movers)};
    }
    // Where mover `i` is at step `k`: forward at 9 units a second, swinging across two lanes.
    eng::Vec3 at(int i, long k) const {
        eng::Vec3 s = moving[static_cast<std::size_t>(i)].center;
        float t = static_cast<float>(k) * kStep;
        float z = std::fmod(s.z + 9.0f * t, length);
        float x = std::sin(t * 1.7f + static_cast<float>(i)) * kSpacing * 1.2f;
        return {x, s.y, z};
    }
};

// The layout of a benchmark's arguments: boxes, and the percentage of them that move. Both
// benchmarks of a cell share it.
const Layout& layout(const benchmark::State& state) {
    static std::map<std::pair<int, int>, Layout> made;
    const int boxes = static_cast<int>(state.range(0)), movers = boxes * static_cast<int>(state.range(1)) / 100;
    auto it = made.find({boxes, movers});
    if (it == made.end()) it = made.emplace(std::pair{boxes, movers}, Layout(boxes, movers)).first;
    return it->second;
}

void BM_ContactsOurs(benchmark::State& state) {
    const Layout& l = layout(state);
    eng::Engine engine;
    std::vector<eng::Ref<eng::SceneObject>> movers;
    engine.scenes().add("boxes", [&](eng::Scene& s) {
        for (const Box& b : l.fixed) {
            auto o = s.create("box");
            o->setLocalPosition(b.center);
            o->addComponent<eng::BoxCollider>().size = b.size;
        }
        for (const Box& b : l.moving) {
            auto o = s.create("mover");
            o->setLocalPosition(b.center);
            o->addComponent<eng::Body>().kinematic = true;
            o->addComponent<eng::BoxCollider>().size = b.size;
            movers.push_back(o);
        }
    });
    engine.start();
    engine.frame(kStep);
    eng::Physics& physics = engine.scene().physics();
    long k = 0;
    auto step = [&] {
        ++k;
        for (int i = 0; i < static_cast<int>(movers.size()); ++i)
            movers[static_cast<std::size_t>(i)]->setPosition(l.at(i, k));
        physics.step(kStep);
    };
    for (int i = 0; i < 10; ++i) step();
    for (auto _ : state) step();
    state.counters["pairs"] = static_cast<double>(physics.contactCount());
    state.counters["colliders"] = static_cast<double>(physics.colliderCount());
}

void BM_ContactsBullet(benchmark::State& state) {
    const Layout& l = layout(state);
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    auto bounds = [](const Box& b, btVector3& lo, btVector3& hi) {
        eng::Vec3 h = b.size * 0.5f;
        lo = btVector3(b.center.x - h.x, b.center.y - h.y, b.center.z - h.z);
        hi = btVector3(b.center.x + h.x, b.center.y + h.y, b.center.z + h.z);
    };
    btVector3 lo, hi;
    // Static boxes are filtered against each other, as a collision world sets them up. They
    // go in shuffled: the tree grows one leaf at a time, and boxes in track order would make it
    // a long chain whose set-up takes minutes at 100k (the steps timed run on rebuilt trees).
    std::vector<const Box*> order;
    for (const Box& b : l.fixed) order.push_back(&b);
    eng::Random random(11);
    for (std::size_t i = order.size(); i > 1; --i)
        std::swap(order[i - 1], order[static_cast<std::size_t>(random.range(0, static_cast<int>(i)))]);
    for (const Box* box : order) {
        const Box& b = *box;
        bounds(b, lo, hi);
        broadphase.createProxy(lo, hi, BOX_SHAPE_PROXYTYPE, nullptr, btBroadphaseProxy::StaticFilter,
                               btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter, &dispatcher);
    }
    std::vector<btBroadphaseProxy*> movers;
    for (const Box& b : l.moving) {
        bounds(b, lo, hi);
        movers.push_back(broadphase.createProxy(lo, hi, BOX_SHAPE_PROXYTYPE, nullptr, btBroadphaseProxy::DefaultFilter,
                                                btBroadphaseProxy::AllFilter, &dispatcher));
    }
    long k = 0;
    auto step = [&] {
        ++k;
        for (int i = 0; i < static_cast<int>(movers.size()); ++i) {
            bounds({l.at(i, k), l.moving[static_cast<std::size_t>(i)].size}, lo, hi);
            broadphase.setAabb(movers[static_cast<std::size_t>(i)], lo, hi, &dispatcher);
        }
        broadphase.calculateOverlappingPairs(&dispatcher);
    };
    // Give the reference its best tree: once the static boxes have settled into the fixed
    // set (two steps), rebuild both trees top-down.
    for (int i = 0; i < 3; ++i) step();
    broadphase.optimize();
    for (int i = 0; i < 10; ++i) step();
    for (auto _ : state) step();
    state.counters["pairs"] = broadphase.getOverlappingPairCache()->getNumOverlappingPairs();
    state.counters["colliders"] = static_cast<double>(l.fixed.size() + l.moving.size());
}

}  // namespace

int main(int argc, char** argv) {
    // Every cell: 1k, 10k and 100k boxes, 1% and 10% of them moving. Ours and the reference
    // run one right after the other in each cell, so the machine is in the same state for both;
    // a step of a few microseconds runs for longer, so a busy moment weighs less in it.
    for (int boxes : {1000, 10000, 100000})
        for (int percent : {1, 10}) {
            const double seconds = boxes <= 1000 ? 2.0 : 0.5;
            benchmark::RegisterBenchmark("BM_ContactsOurs", BM_ContactsOurs)
                ->Args({boxes, percent})
                ->MinTime(seconds)
                ->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark("BM_ContactsBullet", BM_ContactsBullet)
                ->Args({boxes, percent})
                ->MinTime(seconds)
                ->Unit(benchmark::kMicrosecond);
            const std::string cell = std::to_string(boxes) + "/" + std::to_string(percent);
            bench::ratioGoal("contacts step, " + std::to_string(boxes) + " boxes " + std::to_string(percent) +
                                 "% moving: ours / Bullet DBVT",
                             "BM_ContactsOurs/" + cell, "BM_ContactsBullet/" + cell, 0.5);
        }
    return bench::runAndCheck(argc, argv);
}
