#include "app/headless/LevelSession.h"

#include <algorithm>
#include <array>
#include <string>

#include "app/headless/Autoplayer.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "game/StoreKeys.h"
#include "game/level/GameManager.h"
#include "game/run/CharactereController.h"
#include "game/run/player.h"

namespace app {

namespace {

constexpr double kLeaveWait = 5;  // after the last Next, the scene change comes 1.7 s later

// The level number of a scene named by its digits, else 0.
int levelOf(const std::string& name) {
    if (name.empty() || name.size() > 4 || name.find_first_not_of("0123456789") != std::string::npos) return 0;
    return std::stoi(name);
}

// An object that is active itself but sits under an inactive parent counts as hidden, and so does
// an empty reference.
bool shown(const eng::Ref<eng::SceneObject>& o) { return o && o->activeInHierarchy(); }

// Which finish the rider reached: the lit step indicator, or the finish gate.
std::string stepReached() {
    auto rider = game::player::Instances;
    if (!rider) return "-";
    const std::array<const eng::Ref<eng::SceneObject>*, 7> steps{&rider->x1, &rider->x2, &rider->x3, &rider->x4,
                                                                 &rider->x5, &rider->x6, &rider->x7};
    // The lowest active indicator wins; index 3 gives "4x".
    for (std::size_t k = 0; k < steps.size(); ++k)
        if (shown(*steps[k])) {
            std::string step = std::to_string(k + 1);
            step.push_back('x');
            return step;
        }
    return shown(rider->Wineffetct5) ? "finish" : "-";
}

}  // namespace

void LevelSession::play() {
    Autoplayer player(*engine_);
    engine_->addWatcher(*this);
    while (!stop_) {
        if (options_.frames > 0 && frames_ >= static_cast<std::uint64_t>(options_.frames)) break;
        player.beforeFrame();
        if (afterPlayer) afterPlayer();
        engine_->frame(options_.frameTime);
        ++frames_;
        seconds_ += options_.frameTime;
        if (loaded_) {
            loaded_ = false;
            startAttempt();
        }
        watch(player.towerCubes());
    }
    // The frame limit can end a session in the middle of a level.
    if (open_ && !attempt_.done) end("unfinished");
    engine_->removeWatcher(*this);
    giftCoins_ = player.giftCoins();
}

void LevelSession::sceneLoaded(eng::Engine& /*engine*/) { loaded_ = true; }

void LevelSession::startAttempt() {
    eng::Scene& scene = engine_->scene();
    manager_ = scene.findComponent<game::GameManager>();
    if (open_ && !attempt_.done) end("left");
    open_ = false;
    if (leaving_) {
        stop_ = true;
        return;
    }
    if (!manager_) return;  // the loading scene, a shop ...
    Attempt a;
    a.level = levelOf(scene.name());
    a.attempt = previous_.result == "lost" && previous_.level == a.level ? previous_.attempt + 1 : 1;
    a.startFrame = frames_;
    a.startTime = seconds_;
    a.storedLevel = engine_->prefs().getInt(game::keys::kCurrentLevel);
    attempt_ = a;
    open_ = true;
}

void LevelSession::watch(int towerCubes) {
    if (leaving_ && seconds_ - leftAt_ > kLeaveWait) stop_ = true;
    if (!open_ || attempt_.done) return;
    Attempt& a = attempt_;
    a.tallest = std::max(a.tallest, towerCubes);
    if (auto runner = game::CharactereController::instance) {
        eng::Vec3 p = runner->object().position();
        if (a.moving) a.distance += eng::Vec3::distance({p.x, 0, p.z}, {a.lastPosition.x, 0, a.lastPosition.z});
        a.lastPosition = p;
        a.moving = true;
    }
    // The finish contact raises the stored level at once; the win screen follows 5 s later.
    if (a.finishFrame == 0 && engine_->prefs().getInt(game::keys::kCurrentLevel) > a.storedLevel) {
        a.finishFrame = frames_;
        a.finishTime = seconds_;
    }
    if (!manager_) return;
    if (shown(manager_->winPanel)) return end("won");
    if (shown(manager_->loosePanel)) return end("lost");
    if (seconds_ - a.startTime > options_.levelSeconds) return end("stuck");
}

void LevelSession::end(const std::string& result) {
    Attempt& a = attempt_;
    a.done = true;
    LevelResult r;
    r.level = a.level;
    r.attempt = a.attempt;
    r.result = result;
    r.tallest = a.tallest;
    r.finishes = engine_->prefs().getInt(game::keys::kCurrentLevel) - a.storedLevel;
    r.distance = a.distance;
    r.position = a.lastPosition;
    // A win is timed to the finish contact, a loss to its screen.
    r.frames = (a.finishFrame ? a.finishFrame : frames_) - a.startFrame;
    r.seconds = (a.finishFrame ? a.finishTime : seconds_) - a.startTime;
    if (manager_) r.coins = manager_->currentScore;
    if (result == "won") r.step = stepReached();
    previous_ = r;
    if (onResult) onResult(r);
    if (result == "won") {
        if (stopAtWin) {
            stop_ = true;
        } else if (keepGoing && !keepGoing(a.level + 1)) {
            leaving_ = true;
            leftAt_ = seconds_;
        }
    } else if (result == "stuck" || a.attempt >= options_.attempts) {
        stop_ = true;
    }
}

}  // namespace app
