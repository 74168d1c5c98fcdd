#pragma once
#include <filesystem>

#include "app/Game.h"
#include "app/desktop/Window.h"

namespace app {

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
};

/// Plays the game in a window until the player quits. Returns the exit code; sets
/// `noWindow` (and returns 1) when no window can be opened here.
int runDesktop(const GameConfig& game, const DesktopOptions& options, bool& noWindow);

}  // namespace app
