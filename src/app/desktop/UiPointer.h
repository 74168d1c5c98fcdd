#pragma once
#include <vector>

#include "app/desktop/CanvasWalk.h"
#include "engine/Ref.h"
#include "engine/Vec2.h"

namespace eng {
class Engine;
class Button;
}  // namespace eng

namespace app {

/// Routes the pointer between the overlay's buttons and the game.
///
/// A press that starts on a button belongs to that button until release: the button shows
/// `pressed` while the pointer stays on it and is clicked on a release inside it, and the game
/// does not see that press (it must not steer). Any other press goes to the game as it is.
/// The topmost widget under the pointer decides: part of an interactable button, that button;
/// a visible widget of no button hides the buttons beneath it (so a loading cover or a popup
/// takes no clicks through it) but does not take the pointer from the game.
class UiPointer {
public:
    /// One frame's pointer state, in game pixels (y up); sets what the game sees.
    void update(eng::Engine& engine, eng::Vec2 position, bool held);
    /// The button under the pointer that a press would go to, or null.
    static eng::Button* buttonAt(const std::vector<DrawnWidget>& widgets, eng::Vec2 position, eng::Vec2 screenSize);
    /// True while a press that a button took is still held.
    bool captured() const { return captured_; }

private:
    eng::Ref<eng::Button> pressed_;
    eng::Ref<eng::Button> hovered_;
    bool wasHeld_ = false;
    bool captured_ = false;
};

}  // namespace app
