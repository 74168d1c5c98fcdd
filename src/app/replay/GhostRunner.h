#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "app/replay/GhostTrack.h"
#include "engine/Engine.h"
#include "engine/Ref.h"

namespace eng {
class Log;
class SceneObject;
class Text;
}  // namespace eng

namespace app {

class Replay;

/// The ghost of the player's best run of a level: while the player plays a level already won,
/// a see-through rider on a see-through tower runs the best run (best coins, then best step)
/// beside them, and a line under the coin counter says how many coins the player is ahead
/// or behind it at the same distance. The best run is kept as replays/best-N.replay.
///
/// The ghost is drawn, never played: it has no collider and no component of the game, its
/// run is played beforehand in an engine of its own, and the run reports leave its objects
/// out, so a run goes the same way, to the same replay, with the ghost or without it.
class GhostRunner : public eng::Engine::Watcher {
public:
    /// The root the ghost's objects hang under (the run reports skip it).
    static constexpr std::string_view kRoot = "Ghost";
    /// Cubes the ghost tower can show.
    static constexpr int kMaxCubes = 40;

    /// Shows ghosts of the runs kept in `dataDir` in `engine`'s levels (while the player's
    /// settings have ghosts on).
    GhostRunner(eng::Engine& engine, std::filesystem::path dataDir);
    ~GhostRunner() override;
    GhostRunner(const GhostRunner&) = delete;
    GhostRunner& operator=(const GhostRunner&) = delete;

    /// replays/best-N.replay in `dataDir`.
    static std::filesystem::path bestFile(const std::filesystem::path& dataDir, int level);
    /// Keeps `run` as its level's best when it was won and beats the best kept so far (more
    /// coins, or as many at a higher step), or when the kept one was made on another level
    /// file or cannot be read; true when it was written.
    static bool offer(const std::filesystem::path& dataDir, const Replay& run, eng::Log& log);

    /// The ghost in the running level, if any.
    const std::optional<GhostTrack>& track() const { return track_; }
    /// Coins the player has over the ghost at the same distance (negative: behind).
    int lead() const { return lead_; }

    void sceneEnding(eng::Engine& engine) override;
    void sceneLoaded(eng::Engine& engine) override;
    void frameEnd(eng::Engine& engine) override;

private:
    std::optional<GhostTrack> load(eng::Engine& engine, int level);
    void build(eng::Scene& scene);
    void show(const GhostTrack::Sample& s);

    eng::Engine* engine_;
    std::filesystem::path dataDir_;
    // Tracks already played, by level and the hash of the best run's file.
    std::map<std::pair<int, std::uint64_t>, GhostTrack> played_;
    std::optional<GhostTrack> track_;
    GhostTrack::Progress progress_;
    int lead_ = 0;
    eng::Ref<eng::SceneObject> root_, rider_, hud_;
    std::vector<eng::Ref<eng::SceneObject>> cubes_;
    eng::Ref<eng::Text> leadText_;
};

}  // namespace app
