#pragma once
#include <memory>
#include <string>

#include "engine/Vec2.h"

struct SDL_Window;

namespace app {

struct WindowOptions {
    int width = 540, height = 960;  ///< portrait, like the phone the game was made for
    bool fullscreen = false;
    bool vsync = true;
    std::string title = "Tower Rider";
};

/// The game's SDL window with an OpenGL 3.3 core context, HiDPI-aware and resizable.
class Window {
public:
    /// Null when no window can be opened here (no display, no GL 3.3); `why` says what failed.
    static std::unique_ptr<Window> open(const WindowOptions& options, std::string& why);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// In window units, the ones pointer events use.
    eng::Vec2 size() const;
    /// In pixels, the ones GL draws (larger than `size` on HiDPI screens).
    eng::Vec2 drawableSize() const;
    void toggleFullscreen();
    void setVsync(bool on);
    /// Resizes the window (as the player dragging its border would).
    void resize(int width, int height);
    bool fullscreen() const;
    /// Minimised or hidden: nobody sees what it draws.
    bool hidden() const;
    /// The refresh rate of the display the window is on (0 when it does not say).
    double refreshRate() const;
    /// Whether vsync is switched on (the driver may still not wait for it).
    bool vsyncAsked() const { return vsync_; }
    /// What the title bar says.
    std::string title() const;
    void swap();
    SDL_Window* handle() const { return window_; }

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool vsync_ = false;
};

}  // namespace app
