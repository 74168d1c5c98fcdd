#pragma once
#include <filesystem>
#include <vector>

#include "content/levels/LevelData.h"
#include "content/levels/LevelLoader.h"

namespace content {

/// The rules a level must keep so that the runner's fixed lane bounds fit its track and the
/// level can be won: one turn at the corner, everything on the track, a finish with its ladder
/// and the "Ending" marker, "stright" markers only where the runner stays in the straight lane,
/// and no wall higher than any tower that can reach it.
class LevelCheck {
public:
    static std::vector<LevelError> check(const Level& level);
    /// Reads and checks one file: the loader's errors, or else the rules above.
    static std::vector<LevelError> checkFile(const std::filesystem::path& path);
    /// The tallest tower (in cubes) that can reach distance `at`, collecting every cube of the
    /// tower's colour (and every cube a magnet can reach) and passing every wall in the way.
    static int reachableCubes(const Level& level, float at);
};

}  // namespace content
