#pragma once
#include "engine/Scene.h"

namespace content {

/// What a level scene carries beside its specified screens: the pause panel with its pause
/// button on the in-game display, and the best results line on the win screen. Built after
/// the level's screens, whose controller it finds in the scene.
void addLevelExtras(eng::Scene& scene);

/// Only the pause panel with its pause button (and the options it opens), for a level played
/// outside the campaign, such as the daily challenge.
void addPauseMenu(eng::Scene& scene);

}  // namespace content
