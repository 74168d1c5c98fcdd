#pragma once
#include <emscripten/html5.h>

#include <memory>
#include <optional>
#include <string>

#include "app/desktop/BannerOverlay.h"
#include "app/desktop/Letterbox.h"
#include "app/desktop/SceneRenderer.h"
#include "app/desktop/UiRenderer.h"
#include "app/web/WebAudio.h"
#include "engine/Engine.h"

namespace app {

/// The browser side of one running game, the counterpart of the desktop's `FrontEnd`: draws
/// every frame the engine renders into the page's canvas with WebGL 2, turns the mouse, touches
/// and keys into the engine's input, and plays its sounds.
///
/// The canvas fills the page; its drawing buffer follows the page's size times the device
/// pixel ratio, checked every frame (a resize, a zoom or a move to another screen). The game's
/// portrait view is letterboxed in it as on the desktop, with the ad banner over it as there. Left/Right or A/D steer a
/// running level by dragging from the middle, Space or Enter taps the screen's main button, Escape is "back", P pauses.
/// A page that loses focus or is hidden tells the engine so.
class WebFrontEnd : public eng::Engine::Watcher {
public:
    /// `canvas` is the CSS selector of the page's canvas.
    WebFrontEnd(eng::Engine& engine, const char* canvas);
    ~WebFrontEnd() override;
    WebFrontEnd(const WebFrontEnd&) = delete;
    WebFrontEnd& operator=(const WebFrontEnd&) = delete;

    /// Fits the canvas to the page and hands the engine this frame's pointer and keys.
    void beforeFrame();
    void render(eng::Engine& engine) override;
    /// The autoplayer drives the pointer: the player's does not reach the game.
    void setWatchOnly(bool on) { watchOnly_ = on; }
    /// The texts the overlay drew last, back to front, as a JSON array of {text, x, y, w, h}
    /// with the box in the canvas's CSS pixels (for the page's tests).
    std::string drawnTexts() const;
    /// The ad banner over the game as {x, y, w, h} in the canvas's CSS pixels, or null while
    /// none shows (for the page's tests).
    std::string drawnBanner() const;

private:
    static EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* self);
    static EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* self);
    static EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* self);
    static EM_BOOL onFocus(int type, const EmscriptenFocusEvent* e, void* self);
    static EM_BOOL onVisibility(int type, const EmscriptenVisibilityChangeEvent* e, void* self);

    void pointerButton(eng::Vec2 page, bool down);
    void fitCanvas();
    void applySettings();
    // True when the keys' drag lifts this frame: the pointer's own press waits a frame.
    bool keyPointer(eng::Vec2& at, bool& held);
    std::optional<eng::Vec2> confirmPoint() const;

    eng::Engine& engine_;
    const char* canvas_;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<UiRenderer> ui_;
    std::unique_ptr<WebAudio> audio_;
    eng::Vec2 portrait_;
    BannerOverlay banner_;
    eng::Vec2 css_{1, 1};       // the canvas's size on the page (CSS pixels)
    eng::Vec2 drawable_{1, 1};  // its drawing buffer (device pixels)
    float baseSensitivity_;
    std::uint64_t settingsSeen_ = 0;
    bool watchOnly_ = false;

    // Pointer in CSS pixels (y down); a press and release inside one frame still reach the
    // game as one frame held.
    eng::Vec2 pointer_;
    bool held_ = false, pressSeen_ = false, releaseNext_ = false;
    long touch_ = -1;  // the finger that drives the pointer

    bool left_ = false, right_ = false, confirm_ = false, pause_ = false;
    bool pointerUsed_ = false;
    bool keyDrag_ = false;
    eng::Vec2 keyAt_;
    int tapFrames_ = 0;
    eng::Vec2 tapAt_;
};

}  // namespace app
