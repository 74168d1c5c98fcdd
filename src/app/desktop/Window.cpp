#include "app/desktop/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <vector>

#include "app/desktop/GameIcon.h"

namespace app {

namespace {

constexpr const char* kDesktopId = "org.towerrider.TowerRider";
// What a window manager's frame usually takes, until the window is there to say.
constexpr WindowFit::Borders kLikelyBorders{32, 0, 0, 0};

// The game's icon in the title bar and the task switcher.
void setIcon(SDL_Window* window) {
    constexpr int kSize = 64;
    std::vector<std::uint8_t> pixels = GameIcon::rgba(kSize);
    if (SDL_Surface* icon =
            SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kSize, kSize, 32, kSize * 4, SDL_PIXELFORMAT_RGBA32)) {
        SDL_SetWindowIcon(window, icon);
        SDL_FreeSurface(icon);
    }
}

}  // namespace

std::unique_ptr<Window> Window::open(const WindowOptions& o, std::string& why) {
    // The window's class is the desktop entry's name, so docks and task bars pair the two.
    SDL_SetHint("SDL_VIDEO_X11_WMCLASS", kDesktopId);
    SDL_SetHint("SDL_VIDEO_WAYLAND_WMCLASS", kDesktopId);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        why = SDL_GetError();
        return nullptr;
    }
    // With no display server SDL falls back to drivers that show nothing; a player would wait
    // at an invisible window. Only take them when asked for by name (SDL_VIDEODRIVER).
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        why = "no display (SDL found only its " + driver + " driver)";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    std::unique_ptr<Window> w(new Window);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Four samples a pixel smooth every edge; a display without such buffers still gets a window.
    WindowFit::Rect at{static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED), o.width,
                       o.height};
    if (o.fit) {
        at = WindowFit::choose(usableDisplays(), o.width, o.height, o.place, kLikelyBorders);
        if (o.maximised) flags |= SDL_WINDOW_MAXIMIZED;
    }
    for (int samples : {4, 0}) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
        w->window_ = SDL_CreateWindow(o.title.c_str(), at.x, at.y, at.w, at.h, flags);
        if (w->window_) break;
    }
    if (!w->window_) {
        why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    setIcon(w->window_);
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_ || epoxy_gl_version() < 33) {
        why = w->context_ ? "OpenGL 3.3 is not available" : SDL_GetError();
        return nullptr;  // the destructor closes the window
    }
    w->setVsync(o.vsync);
    SDL_SetWindowMinimumSize(w->window_, WindowFit::kMinWidth, WindowFit::kMinHeight);
    if (o.fit && !o.fullscreen && !o.maximised) {
        // Now that the frame is known: a window that still runs off its display is fitted again.
        SDL_PumpEvents();
        // From the place asked for, not the one the guess gave: a frame thinner than the guess
        // must not move the window on at every start.
        const WindowFit::Rect again = WindowFit::choose(usableDisplays(), o.width, o.height, o.place, w->borders());
        if (again.w != at.w || again.h != at.h) SDL_SetWindowSize(w->window_, again.w, again.h);
        if (again.x != w->place().x || again.y != w->place().y) SDL_SetWindowPosition(w->window_, again.x, again.y);
    }
    return w;
}

Window::~Window() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

eng::Vec2 Window::size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

eng::Vec2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

std::string Window::title() const { return SDL_GetWindowTitle(window_); }

bool Window::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

bool Window::maximised() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) != 0; }

void Window::setMaximised(bool on) {
    if (on)
        SDL_MaximizeWindow(window_);
    else
        SDL_RestoreWindow(window_);
    SDL_PumpEvents();
}

WindowFit::Point Window::place() const {
    WindowFit::Point p;
    SDL_GetWindowPosition(window_, &p.x, &p.y);
    return p;
}

std::vector<WindowFit::Rect> Window::usableDisplays() {
    std::vector<WindowFit::Rect> out;
    const int n = SDL_GetNumVideoDisplays();
    for (int i = 0; i < n; ++i) {
        SDL_Rect r{};
        if (SDL_GetDisplayUsableBounds(i, &r) == 0 || SDL_GetDisplayBounds(i, &r) == 0)
            out.push_back({r.x, r.y, r.w, r.h});
    }
    return out;
}

WindowFit::Borders Window::borders() const {
    WindowFit::Borders b;
    if (SDL_GetWindowBordersSize(window_, &b.top, &b.left, &b.bottom, &b.right) != 0) return kLikelyBorders;
    return b;
}

WindowFit::Rect Window::display() const {
    const int display = SDL_GetWindowDisplayIndex(window_);
    SDL_Rect r{};
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &r) != 0) return {0, 0, 16384, 16384};
    return {r.x, r.y, r.w, r.h};
}

WindowFit::Rect Window::fitted(int width, int height) const {
    return WindowFit::fit(width, height, display(), borders());
}

std::pair<int, int> Window::room() const {
    const WindowFit::Rect d = display();
    const WindowFit::Borders b = borders();
    return {d.w - b.left - b.right, d.h - b.top - b.bottom};
}

void Window::toggleFullscreen() { SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP); }

bool Window::hidden() const { return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0; }

double Window::refreshRate() const {
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(window_, &mode) != 0) return 0;
    return mode.refresh_rate;
}

void Window::setVsync(bool on) {
    vsync_ = on;
    // Adaptive vsync where the driver has it, plain vsync otherwise.
    if (on) {
        if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    } else {
        SDL_GL_SetSwapInterval(0);
    }
}

void Window::resize(int width, int height) {
    SDL_SetWindowSize(window_, width, height);
    // Let the window system apply it before the next frame asks for the size.
    SDL_PumpEvents();
}

void Window::swap() { SDL_GL_SwapWindow(window_); }

}  // namespace app
