#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/desktop/WindowFit.h"
#include "engine/Vec2.h"

struct SDL_Window;

namespace app {

struct WindowOptions {
    int width = 540, height = 960;  ///< portrait, like the phone the game was made for
    bool fullscreen = false;
    bool vsync = true;
    /// The size is the player's (settings, defaults): shrunk to fit the display, and placed
    /// where the window was last (`place`, the inside's top-left corner), maximised if it was.
    /// Off, the window has exactly the size asked for, centred.
    bool fit = false;
    std::optional<WindowFit::Point> place;
    bool maximised = false;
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
    bool maximised() const;
    void setMaximised(bool on);
    /// The inside's top-left corner on the desktop.
    WindowFit::Point place() const;
    /// `width` × `height` as it fits on the display the window is on (see `WindowFit::fit`).
    WindowFit::Rect fitted(int width, int height) const;
    /// The largest inside a window can have on the display it is on.
    std::pair<int, int> room() const;
    /// Every display's bounds less its panels and docks.
    static std::vector<WindowFit::Rect> usableDisplays();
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
    WindowFit::Borders borders() const;
    WindowFit::Rect display() const;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool vsync_ = false;
};

}  // namespace app
