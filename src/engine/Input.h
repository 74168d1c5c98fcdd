#pragma once
#include <string_view>

#include "Vec2.h"

namespace eng {

/// The player's input as game code sees it in one frame.
///
/// Whatever drives the game (the desktop front-end, the autoplayer, a replay) hands in a
/// `Feed` for the next frame; the engine takes the snapshot at the start of each frame and its
/// UI stage then routes it: a press that a button takes is hidden from the game, "back" goes
/// to the screen's cancel button or to a component that reads it (`pressed`, `use`).
class Input {
public:
    /// One-shot commands of a frame. Keys and pads map onto these, so game code reads the
    /// command and not the device. `Confirm` presses the focused button (the screen's main one
    /// until the player moves the focus); the moves take the focus from button to button.
    enum class Action : unsigned {
        Back = 1u << 0,
        Confirm = 1u << 1,
        Up = 1u << 2,
        Down = 1u << 3,
        Left = 1u << 4,
        Right = 1u << 5,
        Next = 1u << 6,      ///< the next button in reading order (Tab)
        Previous = 1u << 7,  ///< the one before (Shift+Tab)
    };

    /// Everything a frame's input holds from outside; a replay records one per frame.
    struct Feed {
        /// Pointer position in screen pixels (x right, y up) and whether the primary button is held.
        Vec2 pointer;
        bool held = false;
        /// The `Action` bits pressed since the last frame.
        unsigned actions = 0;
        /// The window lost the focus since the last frame.
        bool focusLost = false;
        bool operator==(const Feed&) const = default;
    };

    /// The pointer for the next frame.
    void setPointer(Vec2 position, bool held) {
        next_.pointer = position;
        next_.held = held;
    }
    /// An action for the next frame (Escape or the back key gives `Back`).
    void press(Action a) { next_.actions |= static_cast<unsigned>(a); }
    void loseFocus() { next_.focusLost = true; }
    /// Replaces the whole input of the next frame (a replay).
    void feed(const Feed& f) { next_ = f; }
    /// This frame's input as it was handed in.
    const Feed& fed() const { return now_; }
    /// The input handed in so far for the next frame.
    const Feed& pending() const { return next_; }

    /// Scales "Mouse X": the drag of a frame as a share of the screen's width, times this.
    /// A whole width's drag gives 90, which moves the runner about across the track.
    float sensitivity = 90.0f;
    /// "Mouse X" per screen pixel of drag.
    float axisPerPixel() const { return screenWidth_ > 0 ? sensitivity / screenWidth_ : 0; }

    /// The pointer as the game sees it: a press held by a button counts as no press.
    bool buttonDown(int button = 0) const { return button == 0 && gameHeld() && !wasGameHeld_; }
    bool button(int button = 0) const { return button == 0 && gameHeld(); }
    Vec2 pointerPosition() const { return now_.pointer; }
    /// "Mouse X" (horizontal pointer movement of this frame) or "Mouse Y"; other axes read 0.
    /// They move only while the game holds the pointer, in this frame and the one before (a
    /// drag, as a finger gives it): hovering, or the jump to where a new press lands, is no
    /// movement.
    float axis(std::string_view name) const {
        if (!gameHeld() || !wasGameHeld_) return 0;
        if (name == "Mouse X") return delta_.x * axisPerPixel();
        if (name == "Mouse Y") return delta_.y * axisPerPixel();
        return 0;
    }
    /// Whether the action was pressed this frame and nothing has used it yet.
    bool pressed(Action a) const { return (now_.actions & ~used_ & static_cast<unsigned>(a)) != 0; }
    /// Marks the action as handled: whoever reads `pressed` after this sees it no more.
    void use(Action a) { used_ |= static_cast<unsigned>(a); }
    bool focusLost() const { return now_.focusLost; }

    /// True while a press that started on a button is held (the game does not see it).
    bool pointerCaptured() const { return captured_; }
    /// Whether the pointer was held (by the game or a button) in the frame before.
    bool wasHeld() const { return wasHeld_; }

    /// Sets this frame's snapshot as if the pointer had been at `position` (a replay starts
    /// from the pointer as the recorded run had it, so its first frame sees the same motion).
    void restore(Vec2 position, bool held, bool captured) {
        now_.pointer = position;
        now_.held = held;
        captured_ = captured;
        started_ = true;
    }

private:
    friend class Engine;
    friend class UiStage;

    bool gameHeld() const { return now_.held && !captured_; }
    void capture(bool on) { captured_ = on; }

    /// Takes the snapshot for a new frame on a screen `screenWidth` pixels wide.
    void beginFrame(float screenWidth) {
        screenWidth_ = screenWidth;
        wasHeld_ = now_.held;
        wasGameHeld_ = gameHeld();
        delta_ = started_ ? next_.pointer - now_.pointer : Vec2{};
        now_ = next_;
        next_.actions = 0;
        next_.focusLost = false;
        used_ = 0;
        started_ = true;
    }

    Feed next_, now_;
    Vec2 delta_;
    float screenWidth_ = 0;
    unsigned used_ = 0;
    bool wasHeld_ = false, wasGameHeld_ = false, captured_ = false, started_ = false;
};

}  // namespace eng
