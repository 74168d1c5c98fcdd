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

// The object and its subtree in hierarchy order, as Scene::objects(true) lists them (no list
// made: this runs every progress line on every object).
void mixTree(std::uint64_t& h, const eng::SceneObject& o) {
    if (!o.alive()) return;
    h = eng::fnv1a(o.name(), h);
    mix(h, o.activeSelf());
    mix(h, o.localPosition());
    const eng::Quat q = o.localRotation();
    mix(h, q.x), mix(h, q.y), mix(h, q.z), mix(h, q.w);
    mix(h, o.localScale());
    for (const eng::SceneObject* c : o.children()) mixTree(h, *c);
}

int coins(const eng::Scene& scene) {
    auto manager = scene.findComponent<game::GameManager>(true);
    return manager ? manager->currentScore : 0;
}

}  // namespace

std::uint64_t RunReport::transformHash(const eng::Scene& scene) {
    std::uint64_t h = eng::fnv1a("");
    for (const eng::SceneObject* root : scene.roots())
        // The ghost is drawn beside the run, not part of it.
        if (root->name() != GhostRunner::kRoot) mixTree(h, *root);
    return h;
}

std::string RunReport::progressLine(const eng::Engine& engine, std::uint64_t frame) {
    const eng::Scene& scene = engine.scene();
    char runner[96] = "-";
    if (auto r = game::CharactereController::instance) {
        const eng::Vec3 p = r->object().position();
        std::snprintf(runner, sizeof runner, "%.2f %.2f %.2f", p.x, p.y, p.z);
    }
    const auto tower = game::TowerBuilder::instance;
    return "frame " + std::to_string(frame) + ": runner " + runner + ", tower " +
           std::to_string(tower ? tower->object().childCount() : 0) + ", coins " + std::to_string(coins(scene)) +
           ", hash " + Replay::hex(transformHash(scene));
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
    return "result " + outcome(scene) + ", step " + stepText + ", coins " + std::to_string(coins(scene)) + ", frames " +
           std::to_string(frames) + ", hash " + Replay::hex(transformHash(scene));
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
