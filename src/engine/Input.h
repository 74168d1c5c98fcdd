#pragma once
#include <string_view>

#include "Vec2.h"

namespace eng {

/// The pointer as game code sees it in one frame. The front-end (or the autoplayer) sets the
/// state for the next frame; the engine takes the snapshot at the start of each frame.
class Input {
public:
    /// Pointer position in screen pixels (x right, y up) and whether the primary button is held.
    void setPointer(Vec2 position, bool held) {
        nextPos_ = position;
        nextHeld_ = held;
    }
    /// Scales "Mouse X": pixels of movement per frame times the sensitivity.
    float sensitivity = 0.1f;

    bool buttonDown(int button = 0) const { return button == 0 && held_ && !wasHeld_; }
    bool button(int button = 0) const { return button == 0 && held_; }
    bool buttonUp(int button = 0) const { return button == 0 && !held_ && wasHeld_; }
    Vec2 pointerPosition() const { return pos_; }
    /// "Mouse X" (horizontal pointer movement of this frame) or "Mouse Y"; other axes read 0.
    float axis(std::string_view name) const {
        if (name == "Mouse X") return delta_.x * sensitivity;
        if (name == "Mouse Y") return delta_.y * sensitivity;
        return 0;
    }

    /// Sets this frame's snapshot as if the pointer had been at `position` (a replay starts
    /// from the pointer as the recorded run had it, so its first frame sees the same motion).
    void restore(Vec2 position, bool held) {
        pos_ = position;
        held_ = held;
        started_ = true;
    }

    /// Takes the snapshot for a new frame.
    void beginFrame() {
        wasHeld_ = held_;
        held_ = nextHeld_;
        delta_ = started_ ? nextPos_ - pos_ : Vec2{};
        pos_ = nextPos_;
        started_ = true;
    }

private:
    Vec2 nextPos_, pos_, delta_;
    bool nextHeld_ = false, held_ = false, wasHeld_ = false, started_ = false;
};

}  // namespace eng
