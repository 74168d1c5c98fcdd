#pragma once
#include "content/LevelHud.h"
#include "content/RunKit.h"
#include "engine/Scene.h"

namespace content {

/// A short level for tests and first runs: a straight track with cubes of the tower's colour,
/// coins, one low wall, the finish ladder and the level's screens.
struct FixtureLevel {
    LevelHud hud;
    RunKit::Run run;
    RunKit::Ladder ladder;
};

/// Builds the fixture level into `scene`.
FixtureLevel buildFixtureLevel(eng::Scene& scene);

}  // namespace content
