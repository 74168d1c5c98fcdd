#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "app/replay/Replay.h"
#include "engine/Engine.h"

namespace app {

/// Records every level run of a game: from the frame its scene is built to the moment the
/// next scene replaces it, the input of every frame and the run's report. Each finished run is written to the data
/// folder as replays/level-N.replay (the last run of each level; a won run that beats the best
/// also as replays/best-N.replay, see GhostRunner), or only kept when there is no folder; a level left
/// without a single press (not even the tap to play) keeps the run before.
class ReplayRecorder : public eng::Engine::Watcher {
public:
    /// Records `engine`'s runs into `dataDir` (empty: keeps only the last one in memory).
    ReplayRecorder(eng::Engine& engine, std::filesystem::path dataDir);
    ~ReplayRecorder() override;
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    /// Ends the run being recorded now (the game is closing) and writes it.
    void finish();
    /// The last finished run, if any.
    const std::optional<Replay>& last() const { return last_; }
    bool recording() const { return current_.has_value(); }

    /// The hash of level `n`'s file, as `engine` reads it (0 when there is none).
    static std::uint64_t levelFileHash(eng::Engine& engine, int level);

    void sceneEnding(eng::Engine& engine) override;
    void sceneBuilding(eng::Engine& engine, int buildIndex) override;
    void frameInput(eng::Engine& engine, float dt) override;
    void frameEnd(eng::Engine& engine) override;

private:
    void end(eng::Engine& engine);

    eng::Engine* engine_;
    std::filesystem::path dataDir_;
    std::optional<Replay> current_;
    std::optional<Replay> last_;
};

}  // namespace app
