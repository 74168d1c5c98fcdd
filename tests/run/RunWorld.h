// A level scene for the run tests: the level's screens and controller, the run objects and
// whatever track a test lays out, driven through the real frame loop at 60 frames a second.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/scenes/LevelHud.h"
#include "content/scenes/RunKit.h"
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "game/Statics.h"
#include "game/level/GameManager.h"
#include "game/run/CamController.h"
#include "game/run/CharactereController.h"
#include "game/run/TowerBuilder.h"
#include "game/run/player.h"
#include "support/ServiceScene.h"

namespace runtest {

constexpr float kDt = 1.0f / 60;
using State = game::CharactereController::gameState;

inline void expectNear(eng::Vec3 a, eng::Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

struct RunWorld {
    eng::Engine engine;
    content::LevelHud hud;
    content::RunKit::Run run;
    content::RunKit::Ladder ladder;
    std::function<void(content::RunKit&)> track = [](content::RunKit&) {};
    eng::Vec3 start{};
    int startCubes = 1;
    bool withFloor = true;

    RunWorld() {
        game::resetStatics();
        engine.log().capture();
        testing_support::holdServices(engine);
        engine.scenes().add("1", [this](eng::Scene& s) {
            testing_support::addAnalytics(s);  // the game has it running from the loading scene on
            hud = content::buildLevelHud(s);
            content::RunKit kit(s);
            if (withFloor) kit.straight(-10, 110.5f);
            kit.ending({0, 0, 100});
            track(kit);
            run = kit.run(start, startCubes);
        });
    }

    /// Loads the scene and runs its first frame (start hooks); the run state is then `stop`.
    void load() {
        engine.start();
        engine.frame(kDt);
    }
    /// Loads the scene and taps to play.
    void play() {
        load();
        hud.manager->gameStart();
    }
    void frames(int n) { engine.run(n, kDt); }
    void seconds(double s) { engine.runFor(s, kDt); }

    game::CharactereController& runner() const { return *run.controller; }
    game::TowerBuilder& tower() const { return *run.builder; }
    game::player& rider() const { return *run.riderControl; }
    game::GameManager& level() const { return *hud.manager; }
    eng::Scene& scene() const { return engine.scene(); }
    int towerChildren() const { return run.tower->childCount(); }
    static State state() { return game::CharactereController::state; }
    bool lostPanelShown() const { return level().loosePanel->activeSelf(); }
    bool winPanelShown() const { return level().winPanel->activeSelf(); }
    int plays(const eng::Ref<eng::AudioSource>& s) const { return s->playCount(); }
    bool animBool(const char* name) const { return rider().anim->getBool(name); }
    std::size_t logged(const std::string& line) { return engine.log().count(line); }
    std::size_t errors() { return engine.log().errors().size(); }
    /// Runs until `done` holds or `limit` seconds have passed; true when it held.
    bool runUntil(const std::function<bool()>& done, double limit) {
        for (double t = 0; t < limit; t += kDt) {
            if (done()) return true;
            engine.frame(kDt);
        }
        return done();
    }
};

}  // namespace runtest
