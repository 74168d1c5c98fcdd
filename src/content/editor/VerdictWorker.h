#pragma once
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "content/levels/LevelData.h"

namespace content {

/// What the autoplayer made of one version of a level.
struct LevelVerdict {
    std::uint64_t version = 0;  ///< the request it answers
    std::string result;         ///< "won", "lost", "stuck", or why it could not play
    int tallest = 0;            ///< most cubes the tower held
    int coins = 0;
    std::string step = "-";  ///< "1x" … "7x", "finish" or "-"
    /// Where the run ended on the track (distance and lane): where it was lost, when it was.
    float at = 0, lane = 0;

    bool won() const { return result == "won"; }
};

/// Plays the level being edited in the background, on a thread of its own, so that the editor
/// never waits on it: each request replaces the one not yet started (only the newest version
/// matters), and the newest finished verdict can be read at any time.
class VerdictWorker {
public:
    /// Plays one level to its end; called on the worker's thread only.
    using Play = std::function<LevelVerdict(const Level& level)>;

    explicit VerdictWorker(Play play);
    /// Waits for the play in progress (a verdict nobody reads any more) and stops.
    ~VerdictWorker();
    VerdictWorker(const VerdictWorker&) = delete;
    VerdictWorker& operator=(const VerdictWorker&) = delete;

    /// Asks for a verdict on this version of the level; returns its version number.
    std::uint64_t request(const Level& level);
    /// The newest verdict finished, if any.
    std::optional<LevelVerdict> latest() const;
    /// A version asked for has no verdict yet.
    bool busy() const;
    /// Until `resume`, no play starts; returns once the one in progress has ended. The game
    /// keeps its components' static fields per process, so nothing else may play meanwhile
    /// (a test-play in the editor's window).
    void pause();
    void resume();
    /// Blocks until the newest version asked for has its verdict (for tools and tests).
    void waitForLatest() const;

private:
    void run();

    Play play_;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::optional<Level> pending_;
    std::uint64_t asked_ = 0, pendingVersion_ = 0;
    std::optional<LevelVerdict> latest_;
    bool playing_ = false, paused_ = false, stopping_ = false;
    std::thread thread_;  // last: it starts once everything it reads is made
};

}  // namespace content
