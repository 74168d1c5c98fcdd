#include "app/desktop/KeyControls.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Input.h"

namespace app {

namespace {
constexpr float kStickDeadZone = 0.25f;
// A push of the stick past this moves the focus once; it must come back under the rest
// mark before the next.
constexpr float kStickStep = 0.6f, kStickRest = 0.3f;

unsigned bit(eng::Input::Action a) { return static_cast<unsigned>(a); }
}  // namespace

KeyControls::KeyControls() { padsOn_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0; }

KeyControls::~KeyControls() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
    if (padsOn_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

float KeyControls::steer() const {
    const float keys = static_cast<float>((right_ || padRight_) - (left_ || padLeft_));
    if (keys != 0) return keys;
    if (std::fabs(stick_) < kStickDeadZone) return 0;
    // The stick's travel beyond the dead zone, so a light push steers gently.
    return std::copysign((std::fabs(stick_) - kStickDeadZone) / (1 - kStickDeadZone), stick_);
}

void KeyControls::padButton(int button, bool down) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            padLeft_ = down;
            if (down) moves_ |= bit(eng::Input::Action::Left);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            padRight_ = down;
            if (down) moves_ |= bit(eng::Input::Action::Right);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            if (down) moves_ |= bit(eng::Input::Action::Up);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            if (down) moves_ |= bit(eng::Input::Action::Down);
            break;
        case SDL_CONTROLLER_BUTTON_A: confirm_ = confirm_ || down; break;
        case SDL_CONTROLLER_BUTTON_B: back_ = back_ || down; break;
        case SDL_CONTROLLER_BUTTON_START: pause_ = pause_ || down; break;
        default: break;
    }
}

void KeyControls::stickMoved(int axis, float value) {
    bool& out = stickOut_[axis];
    if (out && std::fabs(value) < kStickRest) out = false;
    if (out || std::fabs(value) < kStickStep) return;
    out = true;
    // The pad's y axis points down.
    if (axis == 0) moves_ |= bit(value < 0 ? eng::Input::Action::Left : eng::Input::Action::Right);
    if (axis == 1) moves_ |= bit(value < 0 ? eng::Input::Action::Up : eng::Input::Action::Down);
}

bool KeyControls::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = e.type == SDL_KEYDOWN;
            // The arrows move the focus at every press and every repeat of a held key.
            auto move = [&](eng::Input::Action a) {
                if (down) moves_ |= bit(a);
            };
            switch (e.key.keysym.sym) {
                case SDLK_LEFT: move(eng::Input::Action::Left); [[fallthrough]];
                case SDLK_a: left_ = down; return true;
                case SDLK_RIGHT: move(eng::Input::Action::Right); [[fallthrough]];
                case SDLK_d: right_ = down; return true;
                case SDLK_UP: move(eng::Input::Action::Up); return true;
                case SDLK_DOWN: move(eng::Input::Action::Down); return true;
                case SDLK_TAB:
                    move((e.key.keysym.mod & KMOD_SHIFT) ? eng::Input::Action::Previous : eng::Input::Action::Next);
                    return true;
                case SDLK_SPACE:
                case SDLK_RETURN:
                case SDLK_KP_ENTER: confirm_ = confirm_ || (down && !e.key.repeat); return true;
                case SDLK_p: pause_ = pause_ || (down && !e.key.repeat); return true;
                default: return false;
            }
        }
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
                pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
                SDL_GameControllerClose(it->second);
                pads_.erase(it);
            }
            // A pad pulled out mid-steer must not leave the runner drifting.
            padLeft_ = padRight_ = false;
            stick_ = 0;
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: padButton(e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN); return true;
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                const float v = std::clamp(e.caxis.value / 32767.0f, -1.0f, 1.0f);
                if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stick_ = v;
                stickMoved(e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX ? 0 : 1, v);
            }
            return true;
        default: return false;
    }
}

}  // namespace app
