#include "app/web/WebFrontEnd.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <utility>

#include "app/desktop/Gl.h"
#include "engine/Button.h"
#include "engine/Text.h"
#include "game/run/CharactereController.h"
#include "game/ui/UserSettings.h"

namespace app {

namespace {

bool named(const EmscriptenKeyboardEvent& e, std::initializer_list<const char*> codes) {
    for (const char* c : codes)
        if (std::strcmp(e.code, c) == 0) return true;
    return false;
}

}  // namespace

WebFrontEnd::WebFrontEnd(eng::Engine& engine, const char* canvas)
    : engine_(engine),
      canvas_(canvas),
      portrait_(engine.screenSize()),
      banner_(portrait_),
      baseSensitivity_(engine.input().sensitivity) {
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 2;
    attrs.minorVersion = 0;
    attrs.alpha = EM_FALSE;
    attrs.antialias = EM_TRUE;
    context_ = emscripten_webgl_create_context(canvas_, &attrs);
    if (context_ <= 0) {
        std::fputs("towerrider: this browser gives no WebGL 2 to draw with\n", stderr);
        return;
    }
    emscripten_webgl_make_context_current(context_);
    fitCanvas();
    scene_ = std::make_unique<SceneRenderer>();
    ui_ = std::make_unique<UiRenderer>(scene_->textures());
    audio_ = std::make_unique<WebAudio>();
    if (const auto* s = engine.findSystem<game::UserSettings>()) {
        settingsSeen_ = s->version();
        audio_->setMaster(s->values().volume), audio_->setMusicVolume(s->values().music);
        engine_.input().sensitivity = baseSensitivity_ * s->values().sensitivity;
    }

    emscripten_set_mousedown_callback(canvas_, this, EM_TRUE, &WebFrontEnd::onMouse);
    // Moves and the release are followed outside the canvas too, as a drag on the desktop is.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &WebFrontEnd::onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &WebFrontEnd::onMouse);
    emscripten_set_touchstart_callback(canvas_, this, EM_TRUE, &WebFrontEnd::onTouch);
    emscripten_set_touchmove_callback(canvas_, this, EM_TRUE, &WebFrontEnd::onTouch);
    emscripten_set_touchend_callback(canvas_, this, EM_TRUE, &WebFrontEnd::onTouch);
    emscripten_set_touchcancel_callback(canvas_, this, EM_TRUE, &WebFrontEnd::onTouch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &WebFrontEnd::onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &WebFrontEnd::onKey);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &WebFrontEnd::onFocus);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, &WebFrontEnd::onVisibility);
    engine_.addWatcher(*this);
}

WebFrontEnd::~WebFrontEnd() {
    engine_.removeWatcher(*this);
    emscripten_html5_remove_all_event_listeners();
    ui_.reset();
    scene_.reset();
    if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

EM_BOOL WebFrontEnd::onMouse(int type, const EmscriptenMouseEvent* e, void* self) {
    auto& f = *static_cast<WebFrontEnd*>(self);
    if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    // Page coordinates relative to the canvas, which fills the page from its top left.
    const eng::Vec2 at{static_cast<float>(e->targetX), static_cast<float>(e->targetY)};
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        f.pointer_ = at;
        f.pointerUsed_ = true;
        return EM_FALSE;
    }
    if (type == EMSCRIPTEN_EVENT_MOUSEUP && !f.held_) return EM_FALSE;
    f.pointerButton(at, type == EMSCRIPTEN_EVENT_MOUSEDOWN);
    return EM_TRUE;
}

EM_BOOL WebFrontEnd::onTouch(int type, const EmscriptenTouchEvent* e, void* self) {
    auto& f = *static_cast<WebFrontEnd*>(self);
    // The first finger down drives the pointer until it lifts.
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART && f.touch_ < 0) f.touch_ = t.identifier;
        if (t.identifier != f.touch_) continue;
        const eng::Vec2 at{static_cast<float>(t.targetX), static_cast<float>(t.targetY)};
        if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
            f.pointer_ = at;
            f.pointerUsed_ = true;
        } else {
            const bool down = type == EMSCRIPTEN_EVENT_TOUCHSTART;
            if (!down) f.touch_ = -1;
            f.pointerButton(at, down);
        }
    }
    return EM_TRUE;  // no scrolling, zooming or mouse events made up from the touch
}

EM_BOOL WebFrontEnd::onKey(int type, const EmscriptenKeyboardEvent* e, void* self) {
    auto& f = *static_cast<WebFrontEnd*>(self);
    const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    if (named(*e, {"ArrowLeft", "KeyA"})) return f.left_ = down, EM_TRUE;
    if (named(*e, {"ArrowRight", "KeyD"})) return f.right_ = down, EM_TRUE;
    if (!down || e->repeat) return named(*e, {"Space", "Enter", "Escape", "KeyP"});
    if (named(*e, {"Space", "Enter", "NumpadEnter"})) return f.confirm_ = true, EM_TRUE;
    if (named(*e, {"KeyP"})) return f.pause_ = true, EM_TRUE;
    if (named(*e, {"Escape"})) {
        if (!f.watchOnly_) f.engine_.input().press(eng::Input::Action::Back);
        return EM_TRUE;
    }
    return EM_FALSE;  // the browser's own keys (reload, zoom, tools) keep working
}

EM_BOOL WebFrontEnd::onFocus(int /*type*/, const EmscriptenFocusEvent* /*e*/, void* self) {
    auto& f = *static_cast<WebFrontEnd*>(self);
    f.left_ = f.right_ = false;  // the key-up goes elsewhere
    if (!f.watchOnly_) f.engine_.input().loseFocus();
    return EM_FALSE;
}

EM_BOOL WebFrontEnd::onVisibility(int /*type*/, const EmscriptenVisibilityChangeEvent* e, void* self) {
    auto& f = *static_cast<WebFrontEnd*>(self);
    if (e->hidden && !f.watchOnly_) f.engine_.input().loseFocus();
    return EM_FALSE;
}

void WebFrontEnd::pointerButton(eng::Vec2 page, bool down) {
    pointer_ = page;
    pointerUsed_ = true;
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

void WebFrontEnd::fitCanvas() {
    double w = 0, h = 0;
    emscripten_get_element_css_size(canvas_, &w, &h);
    const double ratio = emscripten_get_device_pixel_ratio();
    css_ = {static_cast<float>(std::max(w, 1.0)), static_cast<float>(std::max(h, 1.0))};
    const int pw = std::max(1, static_cast<int>(std::lround(w * ratio)));
    const int ph = std::max(1, static_cast<int>(std::lround(h * ratio)));
    if (pw != static_cast<int>(drawable_.x) || ph != static_cast<int>(drawable_.y)) {
        emscripten_set_canvas_element_size(canvas_, pw, ph);
        drawable_ = {static_cast<float>(pw), static_cast<float>(ph)};
    }
}

void WebFrontEnd::applySettings() {
    const auto* s = engine_.findSystem<game::UserSettings>();
    if (!s || s->version() == settingsSeen_) return;
    settingsSeen_ = s->version();
    // Window size, fullscreen and vsync are the browser's; the rest applies here.
    if (audio_) audio_->setMaster(s->values().volume), audio_->setMusicVolume(s->values().music);
    engine_.input().sensitivity = baseSensitivity_ * s->values().sensitivity;
}

void WebFrontEnd::beforeFrame() {
    fitCanvas();
    applySettings();
    // The game's screen follows the page's shape before the frame lays out and routes.
    engine_.setScreenSize(Letterbox::gameSize(css_, portrait_));
    if (watchOnly_) return;
    eng::Vec2 at = Letterbox::fit(css_, engine_.screenSize()).toGame(pointer_);
    bool held = banner_.route(engine_, at, held_);
    const bool lifted = keyPointer(at, held);
    engine_.input().setPointer(at, held);
    // A click that took the drag from the keys still reaches its button, a frame later.
    if (lifted) return;
    if (releaseNext_) held_ = false;
    releaseNext_ = false;
    pressSeen_ = false;
}

std::optional<eng::Vec2> WebFrontEnd::confirmPoint() const {
    const eng::UiStage& ui = engine_.ui();
    const eng::Vec2 screen = engine_.screenSize();
    for (auto it = ui.widgets().rbegin(); it != ui.widgets().rend(); ++it) {
        const eng::Button* b = it->button.get();
        if (!b || !b->confirm || !b->interactable || !b->activeAndEnabled()) continue;
        if (auto at = ui.pointOf(*b, screen); at && ui.buttonAt(*at, screen) == b) return at;
    }
    return std::nullopt;
}

bool WebFrontEnd::keyPointer(eng::Vec2& at, bool& held) {
    constexpr float kKeyStep = 13.5f;  // game pixels a frame: the track in about 40 frames, as on the desktop
    const bool running = game::CharactereController::instance &&
                         game::CharactereController::state == game::CharactereController::gameState::playing;
    if (std::exchange(pause_, false) && (running || engine_.paused())) engine_.input().press(eng::Input::Action::Back);
    if (std::exchange(confirm_, false) && tapFrames_ == 0)
        if (auto p = confirmPoint()) tapAt_ = *p, tapFrames_ = 2;
    const bool pointer = std::exchange(pointerUsed_, false);
    if (keyDrag_ && (pointer || !running || tapFrames_ > 0)) {
        keyDrag_ = false;  // the mouse, a finger or a tap takes over: the keys' drag lifts first
        at = keyAt_, held = false;
        return true;
    }
    if (tapFrames_ > 0) {
        at = tapAt_, held = tapFrames_-- == 2;
        return false;
    }
    const float steer = static_cast<float>(right_) - static_cast<float>(left_);
    if (!keyDrag_ && steer != 0 && running && !held) {
        keyDrag_ = true;
        keyAt_ = engine_.screenSize() * 0.5f;
    } else if (keyDrag_) {
        keyAt_.x += steer * kKeyStep;
    }
    if (keyDrag_) at = keyAt_, held = true;
    return false;
}

std::string WebFrontEnd::drawnTexts() const {
    const Letterbox box = Letterbox::fit(css_, engine_.screenSize());
    nlohmann::json out = nlohmann::json::array();
    for (const auto& d : engine_.ui().widgets()) {
        const auto* text = dynamic_cast<const eng::Text*>(d.widget.get());
        if (!text || text->text.empty()) continue;
        const eng::UiStage::Placement p = eng::UiStage::place(d, engine_.screenSize());
        const eng::Vec2 topLeft = box.toWindow({p.centre.x - p.size.x / 2, p.centre.y + p.size.y / 2});
        out.push_back({{"text", text->text},
                       {"x", topLeft.x},
                       {"y", topLeft.y},
                       {"w", p.size.x * box.scale},
                       {"h", p.size.y * box.scale}});
    }
    return out.dump();
}

std::string WebFrontEnd::drawnBanner() const {
    const auto b = banner_.place(engine_);
    if (!b) return "null";
    const Letterbox box = Letterbox::fit(css_, engine_.screenSize());
    const eng::Vec2 topLeft = box.toWindow({b->centre.x - b->size.x / 2, b->centre.y + b->size.y / 2});
    return nlohmann::json{
        {"x", topLeft.x}, {"y", topLeft.y}, {"w", b->size.x * box.scale}, {"h", b->size.y * box.scale}}
        .dump();
}

void WebFrontEnd::render(eng::Engine& /*engine*/) {
    if (!scene_) {
        engine_.audio().take();
        return;
    }
    const Letterbox box = Letterbox::fit(drawable_, engine_.screenSize());
    glViewport(0, 0, static_cast<GLsizei>(drawable_.x), static_cast<GLsizei>(drawable_.y));
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.07f, 0.08f, 0.13f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    auto x = static_cast<GLint>(std::lround(box.origin.x));
    auto y = static_cast<GLint>(std::lround(drawable_.y - box.origin.y - box.size.y));
    auto w = static_cast<GLsizei>(std::lround(box.size.x)), h = static_cast<GLsizei>(std::lround(box.size.y));
    glViewport(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    scene_->draw(engine_, w, h);
    ui_->setBanner(banner_.place(engine_));
    ui_->draw(engine_, box.scale);
    glDisable(GL_SCISSOR_TEST);
    audio_->update(engine_);
}

}  // namespace app
