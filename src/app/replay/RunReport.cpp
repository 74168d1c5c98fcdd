#include "app/replay/RunReport.h"

#include <cstdio>
#include <cstring>

#include "app/replay/GhostRunner.h"
#include "app/replay/Replay.h"
#include "engine/Engine.h"
#include "engine/Hash.h"
#include "engine/Scene.h"
#include "game/level/BestResults.h"
#include "game/level/GameManager.h"
#include "game/run/CharactereController.h"
#include "game/run/TowerBuilder.h"

namespace app {

namespace {

template <class T>
void mix(std::uint64_t& h, const T& value) {
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    h = eng::fnv1a(bytes, sizeof(T), h);
}

void mix(std::uint64_t& h, const eng::Vec3& v) { mix(h, v.x), mix(h, v.y), mix(h, v.z); }

// The object and its subtree in hierarchy order, as Scene::objects(true) lists them, mixed
// into `h` if `hashed`; `manager` gets the first controller met. One walk and no list: a
// progress line comes every kEvery frames and the scene has thousands of objects.
void walk(const eng::SceneObject& o, bool hashed, std::uint64_t& h, eng::Ref<game::GameManager>& manager) {
    if (!o.alive()) return;
    if (!manager) manager = o.getComponent<game::GameManager>();
    if (hashed) {
        h = eng::fnv1a(o.name(), h);
        mix(h, o.activeSelf());
        mix(h, o.localPosition());
        const eng::Quat q = o.localRotation();
        mix(h, q.x), mix(h, q.y), mix(h, q.z), mix(h, q.w);
        mix(h, o.localScale());
    }
    for (const eng::SceneObject* c : o.children()) walk(*c, hashed, h, manager);
}

struct Sums {
    std::uint64_t hash;
    int coins;
};

Sums sums(const eng::Scene& scene) {
    std::uint64_t h = eng::fnv1a("");
    eng::Ref<game::GameManager> manager;
    // The ghost is drawn beside the run, not part of it.
    for (const eng::SceneObject* root : scene.roots()) walk(*root, root->name() != GhostRunner::kRoot, h, manager);
    return {h, manager ? manager->currentScore : 0};
}

}  // namespace

std::uint64_t RunReport::transformHash(const eng::Scene& scene) { return sums(scene).hash; }

std::string RunReport::progressLine(const eng::Engine& engine, std::uint64_t frame) {
    const eng::Scene& scene = engine.scene();
    char runner[96] = "-";
    if (auto r = game::CharactereController::instance) {
        const eng::Vec3 p = r->object().position();
        std::snprintf(runner, sizeof runner, "%.2f %.2f %.2f", p.x, p.y, p.z);
    }
    const auto tower = game::TowerBuilder::instance;
    const Sums s = sums(scene);
    return "frame " + std::to_string(frame) + ": runner " + runner + ", tower " +
           std::to_string(tower ? tower->object().childCount() : 0) + ", coins " + std::to_string(s.coins) + ", hash " +
           Replay::hex(s.hash);
}

std::string RunReport::outcome(const eng::Scene& scene) {
    if (game::BestResults::stepReached() >= 0) return "won";
    auto manager = scene.findComponent<game::GameManager>(true);
    if (manager && manager->loosePanel && manager->loosePanel->activeSelf()) return "lost";
    return "unfinished";
}

std::string RunReport::resultLine(const eng::Engine& engine, std::uint64_t frames) {
    const eng::Scene& scene = engine.scene();
    const int step = game::BestResults::stepReached();
    const std::string stepText = step > 0 ? std::to_string(step) + "x" : step == 0 ? "finish" : "-";
    const Sums s = sums(scene);
    return "result " + outcome(scene) + ", step " + stepText + ", coins " + std::to_string(s.coins) + ", frames " +
           std::to_string(frames) + ", hash " + Replay::hex(s.hash);
}

bool RunReport::wonResult(std::string_view line, int& step, int& coins) {
    const std::string text(line.substr(0, 200));
    char stepText[16] = "";
    if (std::sscanf(text.c_str(), "result won, step %15[^,], coins %d,", stepText, &coins) != 2) return false;
    if (std::string_view(stepText) == "finish") {
        step = 0;
        return true;
    }
    return std::sscanf(stepText, "%dx", &step) == 1 && step >= 1 && step <= 7;
}

}  // namespace app
