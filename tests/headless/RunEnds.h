#pragma once
// Ending the running level's run as a test needs it: won by the autoplayer, or lost at once.
#include <gtest/gtest.h>

#include "app/headless/Autoplayer.h"
#include "engine/Engine.h"
#include "game/level/GameManager.h"
#include "game/run/CharactereController.h"

namespace headless_testing {

inline constexpr float kRunFrame = 1.0f / 60;

/// The autoplayer plays the running level until its win screen shows (two minutes at most),
/// then `after` seconds more.
inline void winByAutoplayer(eng::Engine& engine, double after) {
    app::Autoplayer player(engine);
    auto& level = *game::GameManager::Instance;
    for (int f = 0; f < 60 * 120 && !level.winPanel->activeSelf(); ++f) {
        player.beforeFrame();
        engine.frame(kRunFrame);
    }
    ASSERT_TRUE(level.winPanel->activeSelf());
    engine.runFor(after, kRunFrame);
}

/// Starts the running level and loses it at once; its lose screen shows.
inline void loseAtOnce(eng::Engine& engine) {
    auto& level = *game::GameManager::Instance;
    level.gameStart();
    game::CharactereController::state = game::CharactereController::gameState::stop;
    level.gameloose();
    engine.runFor(0.5, kRunFrame);
    ASSERT_TRUE(level.loosePanel->activeSelf());
}

}  // namespace headless_testing
