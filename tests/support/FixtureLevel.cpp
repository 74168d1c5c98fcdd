#include "support/FixtureLevel.h"

namespace testing_support {

FixtureLevel buildFixtureLevel(eng::Scene& scene) {
    FixtureLevel level;
    level.hud = content::buildLevelHud(scene);
    content::RunKit kit(scene, "yellow");
    kit.straight(-10, 90);
    for (float z : {10.0f, 14.0f, 18.0f, 22.0f}) kit.cube(0, z, "yellow");
    kit.cube(1.2f, 26, "red");  // off the runner's line: a stray cube of another colour
    for (float z : {8.0f, 16.0f, 24.0f}) kit.coin({0, 0.5f, z});
    kit.wall({0, 0, 34}, 2);
    level.ladder = kit.ladder({0, 0, 50});
    kit.ending({0, 0, 50});
    level.run = kit.run({0, 0, 0}, 1);
    return level;
}

}  // namespace testing_support
