// A small game for replay tests: the loading scene, then the fixture level as level "1".
#pragma once
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "content/scenes/LevelExtras.h"
#include "content/scenes/LoadingScene.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "game/Statics.h"
#include "game/run/CharactereController.h"
#include "support/FixtureLevel.h"
#include "support/ServiceScene.h"

namespace replaytest {

inline constexpr float kDt = 1.0f / 60;

struct Game {
    std::unique_ptr<eng::Engine> engine;
    testing_support::FixtureLevel level;

    explicit Game(std::uint64_t seed = 7) {
        game::resetStatics();
        eng::EngineConfig config;
        config.seed = seed;
        engine = std::make_unique<eng::Engine>(config);
        engine->log().capture();
        engine->log().setEcho(eng::Log::Level::Off);
        testing_support::holdServices(*engine);
        engine->scenes().add("Loading", content::buildLoadingScene);
        engine->scenes().add("1", [this](eng::Scene& s) {
            level = testing_support::buildFixtureLevel(s);
            content::addLevelExtras(s);
        });
    }

    bool inLevel() const { return engine->hasScene() && engine->scene().name() == "1"; }
    /// The runner's world position, or the origin before the level.
    eng::Vec3 runner() const {
        auto r = game::CharactereController::instance;
        return r ? r->object().position() : eng::Vec3{};
    }
};

struct Pointer {
    eng::Vec2 at;
    bool held;
};
/// The session's pointer in level frame `f`: it swings left and right, held every other 50 frames.
inline Pointer pointerAt(int f) {
    return {{270 + 60 * std::sin(static_cast<float>(f) / 9), 300}, f > 40 && (f / 50) % 2 == 0};
}

/// Where the pointer presses `button` as the last frame drew it.
inline eng::Vec2 pointOf(const Game& g, const eng::Button& button) {
    return g.engine->ui().pointOf(button, g.engine->screenSize()).value_or(eng::Vec2{-1, -1});
}

/// A player's session in the fixture level: launch, wait for the level, tap to play after
/// half a second, then drag the pointer left and right while the runner goes. Calls `each`
/// after every level frame.
inline void play(Game& g, int levelFrames, const std::function<void(int)>& each = {}) {
    g.engine->start(0);
    while (!g.inLevel()) g.engine->frame(kDt);
    if (each) each(0);
    for (int f = 1; f <= levelFrames; ++f) {
        // The tap to play: pressed in frame 29, let go in frame 30.
        const Pointer p = f == 29 || f == 30 ? Pointer{pointOf(g, *g.level.hud.tapToPlay), f == 29} : pointerAt(f);
        g.engine->input().setPointer(p.at, p.held);
        g.engine->frame(kDt);
        if (each) each(f);
    }
}

}  // namespace replaytest
