#pragma once
#include <filesystem>

#include "content/levels/LevelData.h"

namespace eng {
class Engine;
class Scene;
}  // namespace eng

namespace content {

/// Builds a level's scene from its file: the track pieces, the runner with its tower, rider and
/// camera, everything the file puts on the track, and the level's screens.
class LevelScene {
public:
    /// The file of level `number`: `levels/N.json` in the game's content folder (the setting
    /// "levels_dir" names another folder).
    static std::filesystem::path file(int number);
    static std::filesystem::path file(int number, const std::filesystem::path& folder);
    /// The folder `engine`'s levels are read from: its setting "levels_dir", else the levels of
    /// the content folder.
    static std::filesystem::path folder(eng::Engine& engine);
    /// Builds level `number`. A file that cannot be read or breaks the track rules is reported
    /// in the debug log, one error line per problem, and a short stand-in track is built, so
    /// the game goes on.
    static void build(eng::Scene& scene, int number);
    static void build(eng::Scene& scene, const Level& level);
    /// The level a short plain track makes, used when a file fails.
    static Level standIn();
    /// The object of `level` nearest to `distance` along the track (for reports), or null.
    static const LevelObject* objectNear(const Level& level, float distance);
};

}  // namespace content
