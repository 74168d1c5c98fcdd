#pragma once
#include "content/scenes/LevelHud.h"
#include "content/scenes/RunKit.h"
#include "engine/Scene.h"

namespace testing_support {

/// A short level for tests: a straight track with cubes of the tower's colour,
/// coins, one low wall, the finish ladder and the level's screens.
struct FixtureLevel {
    content::LevelHud hud;
    content::RunKit::Run run;
    content::RunKit::Ladder ladder;
};

/// Builds the fixture level into `scene`.
FixtureLevel buildFixtureLevel(eng::Scene& scene);

}  // namespace testing_support
