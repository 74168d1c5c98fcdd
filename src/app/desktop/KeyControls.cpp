#include "app/desktop/KeyControls.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace app {

namespace {
constexpr float kStickDeadZone = 0.25f;
}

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
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: padLeft_ = down; break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: padRight_ = down; break;
        case SDL_CONTROLLER_BUTTON_A: confirm_ = confirm_ || down; break;
        case SDL_CONTROLLER_BUTTON_B: back_ = back_ || down; break;
        case SDL_CONTROLLER_BUTTON_START: pause_ = pause_ || down; break;
        default: break;
    }
}

bool KeyControls::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = e.type == SDL_KEYDOWN;
            switch (e.key.keysym.sym) {
                case SDLK_LEFT:
                case SDLK_a: left_ = down; return true;
                case SDLK_RIGHT:
                case SDLK_d: right_ = down; return true;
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
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stick_ = std::clamp(e.caxis.value / 32767.0f, -1.0f, 1.0f);
            return true;
        default: return false;
    }
}

}  // namespace app
