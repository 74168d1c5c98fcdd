#pragma once
#include <cstdint>
#include <functional>

#include "app/headless/HeadlessRunner.h"
#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/Vec3.h"

namespace game {
class GameManager;
}

namespace app {

/// Runs the frames of a started engine with the autoplayer at the controls, and follows each
/// level scene that loads: one attempt per load, ended by the win screen, the lose screen, or
/// a level that never ends.
class LevelSession : public eng::Engine::Watcher {
public:
    LevelSession(eng::Engine& engine, const HeadlessOptions& options) : engine_(&engine), options_(options) {}

    /// Called as each attempt ends.
    std::function<void(const LevelResult&)> onResult;
    /// Asked after a win with the next level's number: true plays on. When false the session
    /// still lets the player press Next, so the coins join the balance, then ends.
    std::function<bool(int nextLevel)> keepGoing;
    /// End at once after a win (a single level played on its own has no next scene).
    bool stopAtWin = false;
    /// Called each frame once the autoplayer has set the input, before the frame runs (a
    /// human-like player's hands change it there).
    std::function<void()> afterPlayer;

    /// Plays until the session ends: a level given up, the range done, or the frame limit.
    void play();

    std::uint64_t frames() const { return frames_; }
    double seconds() const { return seconds_; }
    /// Coins the gift screens added on the way.
    int giftCoins() const { return giftCoins_; }

    void sceneLoaded(eng::Engine& engine) override;

private:
    struct Attempt {
        int level = 0;
        int attempt = 1;
        std::uint64_t startFrame = 0;
        double startTime = 0;
        int storedLevel = 0;  // "current_level" when the attempt began
        std::uint64_t finishFrame = 0;
        double finishTime = 0;
        int tallest = 0;
        float distance = 0;
        eng::Vec3 lastPosition;
        bool moving = false;
        bool done = false;
    };

    void startAttempt();
    void watch(int towerCubes);
    void end(const std::string& result);

    eng::Engine* engine_;
    HeadlessOptions options_;
    eng::Ref<game::GameManager> manager_;  // the level scene's controller, found as it loads
    Attempt attempt_;
    bool open_ = false;     // an attempt is being played
    bool leaving_ = false;  // the last level asked for is won: end at the next scene
    double leftAt_ = 0;
    LevelResult previous_;
    bool stop_ = false;
    bool loaded_ = false;  // a scene loaded in the frame just run
    std::uint64_t frames_ = 0;
    double seconds_ = 0;
    int giftCoins_ = 0;
};

}  // namespace app
