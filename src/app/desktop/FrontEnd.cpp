#include "app/desktop/FrontEnd.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/Button.h"
#include "engine/DataDir.h"
#include "game/run/CharactereController.h"
#include "game/ui/UserSettings.h"

namespace app {

FrontEnd::FrontEnd(Window& window, eng::Engine& engine, bool sound)
    : window_(window),
      engine_(engine),
      ui_(scene_.textures()),
      baseSensitivity_(engine.input().sensitivity),
      portrait_(engine.screenSize()),
      banner_(portrait_) {
    if (sound) audio_ = std::make_unique<AudioOutput>();
    // The settings as the window opened with them; later changes apply as they come.
    if (const auto* s = engine.findSystem<game::UserSettings>()) {
        settingsSeen_ = s->version();
        if (audio_) audio_->setMaster(s->values().volume), audio_->setMusicVolume(s->values().music);
    }
    engine_.addWatcher(*this);
    windowChanged();
}

FrontEnd::~FrontEnd() {
    if (auto* s = engine_.findSystem<game::UserSettings>()) s->save();
    engine_.removeWatcher(*this);
}

void FrontEnd::setRemembersWindow(bool on) {
    remembersWindow_ = on;
    windowChanged();
}

void FrontEnd::windowChanged() {
    auto* s = engine_.findSystem<game::UserSettings>();
    if (!s) return;
    s->setWindowRoom(window_.room());
    if (!remembersWindow_ || window_.fullscreen()) return;
    const bool maximised = window_.maximised();
    const eng::Vec2 size = window_.size();
    const WindowFit::Point at = window_.place();
    s->remember([&](game::UserSettings::Values& v) {
        v.maximised = maximised;
        if (maximised) return;  // the size and place to come back to are the ones before
        v.width = static_cast<int>(size.x);
        v.height = static_cast<int>(size.y);
        v.placed = true;
        v.x = at.x;
        v.y = at.y;
    });
    // What the window already is needs no applying.
    settingsSeen_ = s->version();
}

void FrontEnd::setSensitivity(float factor) {
    // Scaled from the engine's starting value, so repeated calls replace the factor and do not
    // multiply up.
    engine_.input().sensitivity = baseSensitivity_ * std::clamp(factor, 0.05f, 20.0f);
}

// Events come in window units, while render works in drawable pixels; the two differ on
// high-density displays, so the pointer needs a box of its own.
Letterbox FrontEnd::pointerBox() const { return Letterbox::fit(window_.size(), engine_.screenSize()); }

void FrontEnd::handle(const SDL_Event& e) {
    if (keys_.handle(e)) {
        keysUsed_ = keysUsed_ || (e.type != SDL_CONTROLLERDEVICEADDED && e.type != SDL_CONTROLLERDEVICEREMOVED);
        return;
    }
    switch (e.type) {
        case SDL_QUIT: engine_.requestQuit(); break;
        case SDL_KEYDOWN:
            if (e.key.repeat) break;
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) back();
            if (e.key.keysym.sym == SDLK_F11) {
                window_.toggleFullscreen();
                const bool on = window_.fullscreen();
                engine_.system<game::UserSettings>().change([on](auto& v) { v.fullscreen = on; });
                settingsSeen_ = engine_.system<game::UserSettings>().version();
            }
            if (e.key.keysym.sym == SDLK_F12) shotPending_ = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && !watchOnly_) engine_.input().loseFocus();
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_MOVED ||
                e.window.event == SDL_WINDOWEVENT_MAXIMIZED || e.window.event == SDL_WINDOWEVENT_RESTORED ||
                e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED)
                windowChanged();
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // touch is handled as fingers
            pointerMoved({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            pointerButton({static_cast<float>(e.button.x), static_cast<float>(e.button.y)},
                          e.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The first finger down drives the pointer until it lifts.
            auto id = static_cast<long long>(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN && finger_ < 0) finger_ = id;
            if (id != finger_) break;
            eng::Vec2 w = window_.size();
            eng::Vec2 at{e.tfinger.x * w.x, e.tfinger.y * w.y};
            if (e.type == SDL_FINGERMOTION) {
                pointerMoved(at);
            } else {
                if (e.type == SDL_FINGERUP) finger_ = -1;
                pointerButton(at, e.type == SDL_FINGERDOWN);
            }
            break;
        }
        default: break;
    }
}

void FrontEnd::pointerMoved(eng::Vec2 window) {
    pointerWindow_ = window;
    mouseUsed_ = true;
}

void FrontEnd::pointerButton(eng::Vec2 window, bool down) {
    pointerWindow_ = window;
    mouseUsed_ = true;
    if (down) {
        held_ = true;
        pressSeen_ = true;
        releaseNext_ = false;
    } else if (pressSeen_) {
        releaseNext_ = true;  // pressed and released between two frames: the game sees one frame held
    } else {
        held_ = false;
    }
}

bool FrontEnd::pollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    applySettings();
    if (!watchOnly_) routePointer();
    return !engine_.quitRequested();
}

void FrontEnd::routePointer() {
    // The game's screen follows the window's shape before the frame lays out and routes.
    engine_.setScreenSize(Letterbox::gameSize(window_.size(), portrait_));
    eng::Vec2 at = pointerBox().toGame(pointerWindow_);
    bool held = banner_.route(engine_, at, held_);
    const bool lifted = keyPointer(at, held);
    engine_.input().setPointer(at, held);
    // A click that took the drag from the keys still reaches its button, a frame later.
    if (lifted) return;
    if (releaseNext_) held_ = false;
    releaseNext_ = false;
    pressSeen_ = false;
}

bool FrontEnd::keyPointer(eng::Vec2& at, bool& held) {
    // Steering keys move the drag this many game pixels a frame: the track in about 40 frames.
    constexpr float kKeyStep = 13.5f;
    constexpr float kKeySlide = 80;
    if (keys_.takeBack()) back();
    const bool running = game::CharactereController::instance &&
                         game::CharactereController::state == game::CharactereController::gameState::playing;
    if (keys_.takePause() && (running || engine_.paused())) engine_.input().press(eng::Input::Action::Back);
    if (keys_.takeConfirm()) engine_.input().press(eng::Input::Action::Confirm);
    // In a running level the arrows steer; on every other screen they move the menus' focus.
    const unsigned moves = keys_.takeMoves();
    if (!running || engine_.paused())
        for (unsigned bit = 1; bit != 0 && bit <= moves; bit <<= 1)
            if (moves & bit) engine_.input().press(static_cast<eng::Input::Action>(bit));
    const bool mouse = std::exchange(mouseUsed_, false);
    if (mouse) keysUsed_ = false;
    if (keyDrag_ && (mouse || !running)) {
        // The mouse or a finger takes over: the keys' drag lifts first.
        keyDrag_ = false;
        at = keyAt_, held = false;
        return true;
    }
    const float steer = keys_.steer();
    // A player on the keys has the drag down from the run's start: the first steering press
    // then shows in the next frame, as every later one does (a new press is no movement yet).
    if (!keyDrag_ && (steer != 0 || keysUsed_) && running && !held) {
        keyDrag_ = true;
        keyAt_ = engine_.screenSize() * 0.5f;
    } else if (keyDrag_) {
        // Once down, the drag slides up past the runner's dead zone around the press point (up
        // and down is no steering): from then on every step steers in its own frame.
        keyAt_.x += steer * kKeyStep;
        keyAt_.y = engine_.screenSize().y * 0.5f + kKeySlide;
    }
    if (keyDrag_) at = keyAt_, held = true;
    return false;
}

void FrontEnd::back() {
    if (watchOnly_)
        engine_.requestQuit();
    else
        engine_.input().press(eng::Input::Action::Back);
}

void FrontEnd::applySettings() {
    const auto* s = engine_.findSystem<game::UserSettings>();
    if (!s || s->version() == settingsSeen_) return;
    settingsSeen_ = s->version();
    const auto& v = s->values();
    if (audio_) audio_->setMaster(v.volume), audio_->setMusicVolume(v.music);
    if (window_.fullscreen() != v.fullscreen) window_.toggleFullscreen();
    if (!v.fullscreen && window_.maximised() != v.maximised) window_.setMaximised(v.maximised);
    if (!v.fullscreen && !v.maximised) {
        // A size the display cannot take is shrunk to one it can; the settings then hold that.
        const WindowFit::Rect fit = window_.fitted(v.width, v.height);
        if (window_.size() != eng::Vec2{static_cast<float>(fit.w), static_cast<float>(fit.h)})
            window_.resize(fit.w, fit.h);
        windowChanged();
    }
    window_.setVsync(v.vsync);
    engine_.input().sensitivity = baseSensitivity_ * v.sensitivity;
}

void FrontEnd::saveScreenshot() {
    shotPending_ = false;
    if (dataDir_.empty()) return;
    const eng::DataDir dir(dataDir_);
    unsigned n = 1;
    std::error_code ec;
    while (n < 100000 && std::filesystem::exists(dir.screenshotFile(n), ec)) ++n;
    const auto file = dir.screenshotFile(n);
    if (!eng::DataDir::ensure(file.parent_path(), engine_.log())) return;  // it has said why
    if (std::string error; capture().writePng(file, error)) {
        lastShot_ = file;
        std::fprintf(stderr, "towerrider: screenshot %s\n", file.c_str());
    } else {
        engine_.log().error("screenshot not written: " + error);
    }
}

void FrontEnd::render(eng::Engine& /*engine*/) {
    eng::Vec2 drawable = window_.drawableSize();
    Letterbox box = Letterbox::fit(drawable, engine_.screenSize());
    // The bars around the game view (none when the window has the game's shape).
    glViewport(0, 0, static_cast<GLsizei>(drawable.x), static_cast<GLsizei>(drawable.y));
    glDisable(GL_SCISSOR_TEST);
    if (box.size.x < drawable.x - 0.5f || box.size.y < drawable.y - 0.5f) {
        glClearColor(0.07f, 0.08f, 0.13f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // GL's viewport origin is the bottom left.
    auto x = static_cast<GLint>(std::lround(box.origin.x));
    auto y = static_cast<GLint>(std::lround(drawable.y - box.origin.y - box.size.y));
    auto w = static_cast<GLsizei>(std::lround(box.size.x)), h = static_cast<GLsizei>(std::lround(box.size.y));
    glViewport(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    scene_.draw(engine_, w, h);
    ui_.setBanner(banner_.place(engine_));
    ui_.draw(engine_, box.scale);
    glDisable(GL_SCISSOR_TEST);
    if (shotPending_) saveScreenshot();
    if (audio_) {
        audio_->update(engine_);
    } else {
        engine_.audio().take();
    }
}

// Covers the whole drawable, bars included.
Screenshot FrontEnd::capture() const {
    eng::Vec2 d = window_.drawableSize();
    return Screenshot::capture(static_cast<int>(d.x), static_cast<int>(d.y));
}

}  // namespace app
