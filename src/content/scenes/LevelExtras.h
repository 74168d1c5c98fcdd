#pragma once
#include "engine/Scene.h"

namespace content {

/// What a level scene carries beside its specified screens: the pause panel with its pause
/// button on the in-game display, and the best results line on the win screen. Built after
/// the level's screens, whose controller it finds in the scene.
void addLevelExtras(eng::Scene& scene);

/// The way out a pause panel offers beside resume and retry: home to the player's campaign
/// level, or, for a level played on its own with no campaign behind it, quit.
enum class PauseExit { Home, Quit };

/// Only the pause panel with its pause button (and the options it opens), for a level played
/// outside the campaign, such as the daily challenge.
void addPauseMenu(eng::Scene& scene, PauseExit exit = PauseExit::Home);

}  // namespace content
