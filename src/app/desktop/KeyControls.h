#pragma once
#include <map>
#include <utility>

union SDL_Event;
struct _SDL_GameController;

namespace app {

/// The keyboard and gamepads as the player holds them: which way they steer and which
/// commands they gave. Keys: Left/Right or A/D steer, Space or Enter confirm, P pauses; in
/// menus the arrow keys move the focus (held, they repeat), Tab and Shift+Tab go through the
/// buttons in order. Gamepads (plugged in before or while the game runs): the left stick or the
/// d-pad steer and, in menus, move the focus; A confirms, B goes back, Start pauses.
class KeyControls {
public:
    KeyControls();
    ~KeyControls();
    KeyControls(const KeyControls&) = delete;
    KeyControls& operator=(const KeyControls&) = delete;

    /// True when the event was a key or a pad's.
    bool handle(const SDL_Event& e);
    /// -1 (full left) … 1 (full right); 0 when nothing steers.
    float steer() const;
    /// Each command once per press.
    bool takeConfirm() { return take(confirm_); }
    bool takeBack() { return take(back_); }
    bool takePause() { return take(pause_); }
    /// The focus moves asked for since the last call, as `eng::Input::Action` bits.
    unsigned takeMoves() { return std::exchange(moves_, 0u); }
    std::size_t pads() const { return pads_.size(); }

private:
    static bool take(bool& flag) {
        const bool was = flag;
        flag = false;
        return was;
    }
    void padButton(int button, bool down);
    void stickMoved(int axis, float value);

    bool left_ = false, right_ = false;        // keys
    bool padLeft_ = false, padRight_ = false;  // d-pad
    float stick_ = 0;
    bool stickOut_[2] = {false, false};  // the stick is pushed past its step on x, y
    unsigned moves_ = 0;
    bool confirm_ = false, back_ = false, pause_ = false;
    std::map<int, _SDL_GameController*> pads_;  // by joystick instance
    bool padsOn_ = false;
};

}  // namespace app
