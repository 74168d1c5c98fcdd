#include "app/replay/GhostTrack.h"

#include <algorithm>

#include "app/replay/Replay.h"
#include "app/replay/ReplayPlayer.h"
#include "content/scenes/BuildList.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "game/SavedStatics.h"
#include "game/level/GameManager.h"
#include "game/run/CharactereController.h"
#include "game/run/TowerBuilder.h"
#include "game/run/player.h"

namespace app {

namespace {

// Takes a sample after every frame of the playback.
class Sampler : public eng::Engine::Watcher {
public:
    explicit Sampler(GhostTrack& track) : track_(track) {}
    void frameEnd(eng::Engine& engine) override {
        if (!progress_.step(engine)) {
            // The pose the run starts from, for the ghost to wait in until the player goes.
            if (game::CharactereController::instance) still_ = GhostTrack::sample(engine, progress_);
            return;
        }
        if (track_.samples().empty() && still_) track_.add(*still_);
        track_.add(GhostTrack::sample(engine, progress_));
    }

private:
    GhostTrack& track_;
    GhostTrack::Progress progress_;
    std::optional<GhostTrack::Sample> still_;
};

bool dancing(const eng::SceneObject& rider) {
    for (const eng::SceneObject* c : rider.children())
        if (auto a = c->getComponent<eng::Animator>(); a && c->activeSelf()) return a->getBool("Dance");
    return false;
}

}  // namespace

bool GhostTrack::Progress::step(const eng::Engine& engine) {
    const auto runner = game::CharactereController::instance;
    if (!runner) return started_;
    const eng::Vec3 p = runner->object().position();
    if (!seen_) last_ = p, seen_ = true;
    const eng::Vec3 moved = p - last_;
    last_ = p;
    if (!started_) {
        if (moved.x == 0 && moved.z == 0) {
            start_ = engine.time().time;
            return false;
        }
        started_ = true;
    }
    distance_ += eng::Vec3{moved.x, 0, moved.z}.length();
    return true;
}

double GhostTrack::Progress::time(const eng::Engine& engine) const {
    return started_ ? engine.time().time - start_ : 0;
}

GhostTrack::Sample GhostTrack::sample(const eng::Engine& engine, const Progress& progress) {
    Sample s;
    s.time = progress.time(engine);
    s.distance = progress.distance();
    if (const auto& manager = game::GameManager::Instance) s.coins = manager->currentScore;
    if (const auto tower = game::TowerBuilder::instance) {
        s.tower = tower->object().position();
        s.heading = tower->object().rotation();
    }
    if (const auto rider = game::player::Instances) {
        s.rider = rider->object().localPosition();
        s.dancing = dancing(rider->object());
        // The tower's children are its cubes and the rider.
        if (const auto tower = game::TowerBuilder::instance) s.cubes = std::max(0, tower->object().childCount() - 1);
    }
    return s;
}

std::optional<GhostTrack> GhostTrack::play(const Replay& replay, const eng::Settings& settings) {
    const game::SavedStatics aside;
    GhostTrack track;
    eng::Engine engine;
    engine.log().setEcho(eng::Log::Level::Off);
    engine.settings() = settings;
    content::registerBuildList(engine.scenes());
    Sampler sampler(track);
    {
        ReplayPlayer player(engine, replay);
        engine.addWatcher(sampler);
        while (float dt = player.beforeFrame()) engine.frame(dt);
        engine.removeWatcher(sampler);
    }
    if (track.samples_.empty()) return std::nullopt;
    return track;
}

GhostTrack::Sample GhostTrack::at(double time) const {
    auto next =
        std::lower_bound(samples_.begin(), samples_.end(), time, [](const Sample& s, double t) { return s.time < t; });
    if (next == samples_.begin()) return samples_.front();
    if (next == samples_.end()) return samples_.back();
    const Sample& a = *(next - 1);
    const Sample& b = *next;
    const auto f = static_cast<float>((time - a.time) / (b.time - a.time));
    Sample s = f < 0.5f ? a : b;
    s.time = time;
    s.distance = a.distance + (b.distance - a.distance) * f;
    s.tower = eng::Vec3::lerp(a.tower, b.tower, f);
    s.heading = eng::Quat::slerp(a.heading, b.heading, f);
    s.rider = eng::Vec3::lerp(a.rider, b.rider, f);
    return s;
}

int GhostTrack::coinsAt(float distance, double time) const {
    // The samples up to the distance, and those up to the time: both begin the track.
    const auto far = std::upper_bound(samples_.begin(), samples_.end(), distance,
                                      [](float d, const Sample& s) { return d < s.distance; });
    const auto late =
        std::upper_bound(samples_.begin(), samples_.end(), time, [](double t, const Sample& s) { return t < s.time; });
    const auto end = std::min(far, late);
    return end == samples_.begin() ? 0 : (end - 1)->coins;
}

}  // namespace app
