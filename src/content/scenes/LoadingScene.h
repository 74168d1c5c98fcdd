#pragma once
#include "engine/Scene.h"

namespace content {

/// The scene the game launches into: a loading screen whose `Loading` component opens the
/// level the player is on.
void buildLoadingScene(eng::Scene& scene);

/// The scene the ways home lead to (build index 1): it opens the level the player is on at once.
void buildHomeDoor(eng::Scene& scene);

}  // namespace content
