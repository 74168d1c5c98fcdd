// A level scene with the level screens, driven through the real frame loop.
#pragma once
#include <functional>
#include <string>

#include "content/scenes/LevelHud.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "game/Statics.h"
#include "game/level/GameManager.h"
#include "support/ServiceScene.h"

namespace leveltest {

inline constexpr float kDt = 1.0f / 60;

/// Three copies of a level scene at build indices 0, 1 and 2; the world starts in index 1, so
/// retry (same index) and next (index + 1) can be told apart.
struct LevelWorld {
    eng::Engine engine;
    content::LevelHud hud;
    std::function<void(eng::Scene&)> extra;  ///< more objects for a level, built after the screens
    int builds = 0;

    explicit LevelWorld(std::function<void(eng::Scene&)> more = {}) : extra(std::move(more)) {
        game::resetStatics();
        engine.log().capture();
        testing_support::holdServices(engine);
        engine.settings().set("storePageUrl", "https://store.example/app");
        engine.settings().set("developerPageUrl", "https://store.example/developer");
        for (int i = 0; i < 3; ++i)
            engine.scenes().add("level" + std::to_string(i), [this](eng::Scene& s) {
                ++builds;
                testing_support::addAnalytics(s);  // the game has it running from the loading scene on
                hud = content::buildLevelHud(s);
                // The progress bar measures from "Player" to "Ending".
                s.create("Player")->setTag("Player");
                auto end = s.create("Ending");
                end->setTag("Ending");
                end->setPosition({0, 0, 100});
                if (extra) extra(s);
            });
    }
    /// Loads build index 1 and runs its first frame.
    void begin() {
        engine.start(1);
        engine.frame(kDt);
    }
    game::GameManager& gm() { return *hud.manager; }
    void frames(int n) { engine.run(n, kDt); }
    bool shown(const eng::Ref<eng::SceneObject>& o) const { return o->activeInHierarchy(); }
};

}  // namespace leveltest
