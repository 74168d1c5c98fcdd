#include "app/replay/GhostRunner.h"

#include <cstdlib>

#include "app/replay/Replay.h"
#include "app/replay/ReplayRecorder.h"
#include "app/replay/RunReport.h"
#include "content/scenes/UiKit.h"
#include "engine/Animator.h"
#include "engine/DataDir.h"
#include "engine/Hash.h"
#include "engine/Log.h"
#include "engine/MeshRenderer.h"
#include "engine/SafeFile.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "game/level/GameManager.h"
#include "game/ui/UserSettings.h"

namespace app {

namespace {

// Pale and see-through: the renderer blends anything less than opaque over what lies behind.
constexpr eng::Color kGhost{0.80f, 0.92f, 1.00f, 0.35f};

// The level number of a level scene, else 0.
int levelOf(const std::string& name) {
    if (name.empty() || name.size() > 4 || name.find_first_not_of("0123456789") != std::string::npos) return 0;
    return std::stoi(name);
}

struct Result {
    int step = -1, coins = 0;
};

// The run's result when it was won.
std::optional<Result> wonRun(const Replay& run) {
    Result r;
    if (run.report.empty() || !RunReport::wonResult(run.report.back(), r.step, r.coins)) return std::nullopt;
    return r;
}

}  // namespace

GhostRunner::GhostRunner(eng::Engine& engine, std::filesystem::path dataDir)
    : engine_(&engine), dataDir_(std::move(dataDir)) {
    engine.addWatcher(*this);
}

GhostRunner::~GhostRunner() { engine_->removeWatcher(*this); }

std::filesystem::path GhostRunner::bestFile(const std::filesystem::path& dataDir, int level) {
    return eng::DataDir(dataDir).replayFile(1).parent_path() / ("best-" + std::to_string(level) + ".replay");
}

bool GhostRunner::offer(const std::filesystem::path& dataDir, const Replay& run, eng::Log& log) {
    const auto won = wonRun(run);
    if (!won) return false;
    const auto file = bestFile(dataDir, run.level);
    Replay best;
    std::string error;
    if (std::filesystem::exists(file) && Replay::load(file, best, error) && best.levelFile == run.levelFile) {
        const auto kept = wonRun(best);
        if (kept && (kept->coins > won->coins || (kept->coins == won->coins && kept->step >= won->step))) return false;
    }
    if (!run.save(file, error)) {
        log.error("best run of level " + std::to_string(run.level) + " not saved: " + error);
        return false;
    }
    return true;
}

std::optional<GhostTrack> GhostRunner::load(eng::Engine& engine, int level) {
    const auto file = bestFile(dataDir_, level);
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return std::nullopt;
    Replay best;
    std::string error;
    if (!Replay::load(file, best, error) || best.level != level) {
        if (error.empty())
            error = "replay " + file.string() + " rejected: it is a run of level " + std::to_string(best.level);
        const auto aside = eng::SafeFile::asideName(file);
        std::filesystem::rename(file, aside, ec);
        engine.log().error(error + "; kept aside as " + aside.filename().string() +
                           ", the level plays without a ghost");
        return std::nullopt;
    }
    // A run of another version of the level would go through walls; the next win replaces it.
    if (best.levelFile != ReplayRecorder::levelFileHash(engine, level)) return std::nullopt;
    const std::pair key{level, eng::fnv1a(best.text())};
    if (auto known = played_.find(key); known != played_.end()) return known->second;
    auto track = GhostTrack::play(best, engine.settings());
    if (track) played_.emplace(key, *track);
    return track;
}

void GhostRunner::sceneEnding(eng::Engine& /*engine*/) {
    track_.reset();
    root_ = {};
}

void GhostRunner::sceneLoaded(eng::Engine& engine) {
    track_.reset();
    progress_ = {};
    lead_ = 0;
    const int level = levelOf(engine.scene().name());
    if (level == 0 || dataDir_.empty() || !engine.system<game::UserSettings>().values().ghosts) return;
    track_ = load(engine, level);
    if (track_) build(engine.scene());
}

void GhostRunner::build(eng::Scene& scene) {
    auto look = eng::Material::make("Ghost", kGhost);
    root_ = scene.create(std::string(kRoot));
    rider_ = scene.create("GhostRider", root_);
    auto figure = scene.create("GhostFigure", rider_);
    // The rider's figure, as the level's characters stand on the rider.
    figure->setLocalPosition({0, 0.65f, 0});
    figure->setLocalScale({0.45f, 1.1f, 0.3f});
    figure->addComponent<eng::Animator>();
    figure->addComponent<eng::MeshRenderer>().material = look;
    cubes_.clear();
    for (int i = 0; i < kMaxCubes; ++i) {
        auto cube = scene.create("GhostCube", root_);
        cube->addComponent<eng::MeshRenderer>().material = look;
        cubes_.push_back(cube);
    }
    hud_ = content::ui::canvas(scene, "GhostHud", 5);
    hud_->setParent(root_, false);
    leadText_ = content::ui::label(scene, hud_, "GhostLead", {400, 775}, "", 24)->getComponent<eng::Text>();
    hud_->setActive(false);
    show(track_->samples().front());
}

void GhostRunner::show(const GhostTrack::Sample& s) {
    root_->setPosition(s.tower);
    root_->setRotation(s.heading);
    rider_->setLocalPosition(s.rider);
    rider_->child(0)->getComponent<eng::Animator>()->setBool("Dance", s.dancing);
    for (int i = 0; i < kMaxCubes; ++i) {
        auto& cube = cubes_[static_cast<std::size_t>(i)];
        cube->setActive(i < s.cubes);
        cube->setLocalPosition({s.rider.x, s.rider.y - 0.5f - static_cast<float>(i), s.rider.z});
    }
}

void GhostRunner::frameEnd(eng::Engine& engine) {
    if (!track_ || !root_) return;
    if (!progress_.step(engine)) return;
    const double time = progress_.time(engine);
    show(track_->at(time));
    const auto& manager = game::GameManager::Instance;
    const int coins = manager ? manager->currentScore : 0;
    lead_ = coins - track_->coinsAt(progress_.distance(), time);
    leadText_->text =
        lead_ == 0 ? "GHOST: EVEN" : "GHOST: " + std::to_string(std::abs(lead_)) + (lead_ > 0 ? " AHEAD" : " BEHIND");
    hud_->setActive(manager && manager->ingame && manager->ingame->activeSelf());
}

}  // namespace app
