#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "app/replay/Replay.h"
#include "engine/Engine.h"

namespace app {

/// Plays a recorded level run again in an engine that has the game's build list: the store
/// as the run found it (in memory only: a replay never touches the player's progress), the
/// loading scene for one frame so the services start as they do in the game, then the level
/// with the random source, the clock and the pointer as the run had them, and every frame's
/// input. It writes the same report lines as the recording did.
///
///     ReplayPlayer player(engine, replay);
///     while (float dt = player.beforeFrame()) engine.frame(dt);
///     player.finish();
class ReplayPlayer : public eng::Engine::Watcher {
public:
    ReplayPlayer(eng::Engine& engine, Replay replay);
    ~ReplayPlayer() override;
    ReplayPlayer(const ReplayPlayer&) = delete;
    ReplayPlayer& operator=(const ReplayPlayer&) = delete;

    /// Hands in the input of the next frame and returns its time step;
    /// 0 once every recorded frame has run. The first calls run the loading scene's frame.
    float beforeFrame();
    /// After the last frame: the result line.
    void finish();

    const Replay& replay() const { return replay_; }
    /// The lines this playback wrote so far.
    const std::vector<std::string>& report() const { return report_; }
    /// Empty when the playback wrote exactly the recorded lines; else where they part.
    std::string difference() const;
    /// Frames of the level played so far.
    std::uint64_t frame() const { return next_; }
    /// True when the level's file is not the one the run was recorded with.
    bool levelFileChanged() const;

    void sceneBuilding(eng::Engine& engine, int buildIndex) override;
    void frameEnd(eng::Engine& engine) override;

private:
    eng::Engine* engine_;
    Replay replay_;
    int levelIndex_ = -1;
    bool started_ = false;  // the level scene has been built
    bool booted_ = false;   // the loading scene's frame has run
    bool requested_ = false;
    std::uint64_t next_ = 0;
    std::vector<std::string> report_;
};

}  // namespace app
