#pragma once
#include <array>

#include "engine/Button.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "game/level/GameManager.h"

namespace content {

/// The level's screens, built on one canvas and bound to the level controller.
struct LevelHud {
    eng::Ref<eng::SceneObject> canvas;
    eng::Ref<game::GameManager> manager;
    // The controls, for the autoplayer and the tests (a player reaches them by clicking).
    eng::Ref<eng::Button> tapToPlay;
    eng::Ref<eng::Button> next;
    eng::Ref<eng::Button> retry;
    eng::Ref<eng::Button> characterShop, skinShop, skinShop2;
    eng::Ref<eng::Button> rateButton, rateConfirm, rateClose, rateNever;
    std::array<eng::Ref<eng::Button>, 6> stars;  ///< 1..5 are the star buttons; 0 is unused
    eng::Ref<eng::Button> moreApps, quit, shopMessageOk;
};

/// Builds the tap-to-play screen, the in-game display with the coin counter and the progress
/// bar, the win, lose, loading, stay-tuned and shop-message screens, the rating popup and the
/// coin-flight pool (the object tagged "CoinAnimator") on a new canvas, with the level
/// controller on the canvas object and every control bound to its operation.
LevelHud buildLevelHud(eng::Scene& scene);

}  // namespace content
