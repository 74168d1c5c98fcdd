#pragma once
#include "engine/Scene.h"

namespace content {

/// The scene the game launches into: a loading screen whose `Loading` component opens the
/// level the player is on.
void buildLoadingScene(eng::Scene& scene);

}  // namespace content
