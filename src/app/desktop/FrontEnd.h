#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/desktop/AudioOutput.h"
#include "app/desktop/BannerOverlay.h"
#include "app/desktop/KeyControls.h"
#include "app/desktop/Letterbox.h"
#include "app/desktop/SceneRenderer.h"
#include "app/desktop/Screenshot.h"
#include "app/desktop/UiRenderer.h"
#include "app/desktop/Window.h"
#include "engine/Engine.h"

union SDL_Event;

namespace app {

/// The desktop side of one running game: draws every frame the engine renders, turns mouse,
/// touch and keys into the engine's input, and plays its sounds.
///
/// Keys and pads (see `KeyControls`) feed the engine's input, so a replay holds them as it holds
/// a drag: steering is a drag from the screen's middle that stays down while the keys steer a
/// running level; "confirm" and the focus moves of the menus are the input's actions, which
/// the engine's UI stage takes to the focused button. Escape (and the back key) is the
/// engine's "back" for the next frame; F11 toggles
/// fullscreen; F12 writes a screenshot to the data folder. A window that loses focus tells the
/// engine so. The player's settings (volume, window, vsync, sensitivity) apply as they change.
class FrontEnd : public eng::Engine::Watcher {
public:
    FrontEnd(Window& window, eng::Engine& engine, bool sound);
    ~FrontEnd() override;
    FrontEnd(const FrontEnd&) = delete;
    FrontEnd& operator=(const FrontEnd&) = delete;

    /// Handles the window's pending events and hands this frame's pointer to the engine.
    /// False once the player closed the window.
    bool pollEvents();
    void handle(const SDL_Event& e);
    /// The mouse or the first finger, in window units (y down).
    void pointerMoved(eng::Vec2 window);
    void pointerButton(eng::Vec2 window, bool down);
    /// Gives the engine the pointer state for its next frame (called by `pollEvents`).
    void routePointer();
    /// Escape: "back" for the next frame (a replay being watched just ends).
    void back();

    Screenshot capture() const;
    const RenderStats& sceneStats() const { return scene_.stats(); }
    int overlayDrawCalls() const { return ui_.drawCalls(); }
    UiRenderer& overlay() { return ui_; }
    /// Multiplies the engine's drag sensitivity ("Mouse X" per screen width).
    void setSensitivity(float factor);
    /// Where F12 writes its screenshots (screenshots/shot-NNNN.png); none without a folder.
    void setDataDir(std::filesystem::path dir) { dataDir_ = std::move(dir); }
    /// The player's own window: its size, place and maximised state go into the settings as
    /// the player changes them (kept in memory while dragging, written when the game ends).
    void setRemembersWindow(bool on);
    /// A replay plays: the player's pointer does not reach the game, Escape only quits.
    void setWatchOnly(bool on) { watchOnly_ = on; }
    /// The screenshot file F12 wrote last (empty before the first).
    const std::filesystem::path& lastScreenshot() const { return lastShot_; }

    void render(eng::Engine& engine) override;

private:
    void applySettings();
    /// The window was moved, resized, maximised or put on another display.
    void windowChanged();
    /// Turns this frame's keys and pads into the pointer the engine gets (`at`, `held`).
    /// True when this frame went to lifting the keys' drag: the pointer's own press waits a frame.
    bool keyPointer(eng::Vec2& at, bool& held);
    void saveScreenshot();
    Letterbox pointerBox() const;

    Window& window_;
    eng::Engine& engine_;
    SceneRenderer scene_;
    UiRenderer ui_;
    std::unique_ptr<AudioOutput> audio_;
    float baseSensitivity_;
    eng::Vec2 portrait_;  // the game's screen in a window of its own shape
    BannerOverlay banner_;
    std::filesystem::path dataDir_, lastShot_;
    std::uint64_t settingsSeen_ = 0;
    bool watchOnly_ = false;
    bool remembersWindow_ = false;
    bool shotPending_ = false;

    // Pointer in window units (y down); a press and release inside one frame still reach the
    // game as one frame held.
    eng::Vec2 pointerWindow_;
    bool held_ = false;
    bool releaseNext_ = false;
    bool pressSeen_ = false;
    long long finger_ = -1;

    KeyControls keys_;
    bool mouseUsed_ = false;  // the mouse or a finger moved since the last frame
    bool keysUsed_ = false;   // keys or a pad were used since the mouse or a finger last moved
    bool keyDrag_ = false;    // the keys' drag is down
    eng::Vec2 keyAt_;
};

}  // namespace app
