#pragma once
#include <filesystem>
#include <functional>

#include "app/Game.h"
#include "app/desktop/Window.h"

namespace eng {
class Engine;
}

namespace app {

/// Drives the frames in place of the player and the clock (a replay): the player's pointer
/// does not reach the game.
class FrameDriver {
public:
    virtual ~FrameDriver() = default;
    /// The engine is made: start it.
    virtual void begin(eng::Engine& engine) = 0;
    /// The next frame's time step; 0 ends the run.
    virtual float next() = 0;
    /// The frames are over (or the player closed the window); the engine is still there.
    virtual void end() = 0;
};

struct DesktopOptions {
    WindowOptions window;
    /// With a file: render `frames` frames at a fixed 1/60 s, write a PNG of the last, exit.
    std::filesystem::path screenshot;
    /// Frames to run before exiting (0: until the player quits).
    int frames = 0;
    float sensitivity = 1;
    bool sound = true;
    /// Prints frames per second and draw calls once a second.
    bool showFps = false;
    /// Which of the window and sensitivity choices come from the player's settings file
    /// (those the command line did not give).
    bool sizeFromSettings = false, fullscreenFromSettings = false, sensitivityFromSettings = false;
    FrameDriver* driver = nullptr;
    /// Called once the engine is made, before it starts (when there is no driver).
    std::function<void(eng::Engine&)> prepare;
    /// The game's content; empty: the content the program finds.
    std::filesystem::path contentDir;
};

/// Plays the game in a window until the player quits. Returns the exit code; sets
/// `noWindow` (and returns 1) when no window can be opened here.
int runDesktop(const GameConfig& game, const DesktopOptions& options, bool& noWindow);

}  // namespace app
