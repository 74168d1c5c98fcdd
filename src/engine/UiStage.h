#pragma once
#include <optional>
#include <vector>

#include "Ref.h"
#include "Vec2.h"

namespace eng {

class Button;
class Canvas;
class Input;
class Scene;
class SceneObject;
class Widget;

/// The overlay as the player meets it: which widget is drawn on top, and which button a press
/// reaches. The engine runs it right after taking the frame's input, so the front-end, the
/// autoplayer and a replay all press buttons the same way, and builds its list once a frame
/// before rendering, so what is drawn on top is also what takes the next press.
///
/// Drawing order: canvases by `order` (ties in hierarchy order), and inside a canvas every
/// widget of an active object in hierarchy order, parents before children.
///
/// A press that starts on a button belongs to that button until release: the button shows
/// `pressed` while the pointer stays on it and is clicked on a release inside it, and the game
/// does not see that press (it must not steer). Any other press goes to the game as it is.
/// The topmost widget under the pointer decides: part of an interactable button, that button;
/// a visible widget of no button hides the buttons beneath it (so a loading cover or a popup
/// takes no clicks through it) but does not take the pointer from the game.
///
/// "Back" clicks the topmost usable button that its scene marked as `cancel`.
///
/// Keys and pads reach the buttons through the focus: it starts on the screen's main button
/// (the topmost `confirm` one, else the first in reading order) and goes back there when its
/// button is hidden or covered. The first move only shows it; later ones take it to the
/// nearest button that way (Up, Down, Left, Right) or the next in reading order (Next,
/// Previous). "Confirm" clicks the focused button while the focus shows, else the main one.
/// A press of the pointer hides the focus again.
class UiStage {
public:
    /// A widget as the overlay draws it.
    struct DrawnWidget {
        Ref<Widget> widget;
        Ref<Canvas> canvas;
        /// The nearest button on the widget's object or above it inside the canvas; a press on
        /// the widget goes to this button.
        Ref<Button> button;
        /// The reference x of the outermost widget it lies in (itself when none), short of one
        /// covering the whole layout: in a wide window it keeps to the side that one is on.
        float anchorX = 0;
    };

    /// Where a widget is drawn and takes presses, in screen pixels.
    struct Placement {
        Vec2 centre, size;
    };
    /// The canvas's reference layout, scaled to fit the screen and centred on it. In a window
    /// wider than the layout, a widget covering the whole layout covers the whole screen, and
    /// widgets in the left or right third of the layout keep their distance from that edge
    /// of the window, with everything that lies in them.
    static Placement place(const DrawnWidget& d, Vec2 screenSize);

    /// Back to front, as of the last frame's render.
    const std::vector<DrawnWidget>& widgets() const { return widgets_; }
    /// The button a press at `position` (screen pixels) would go to, or null.
    Button* buttonAt(Vec2 position, Vec2 screenSize) const;
    /// The screen point at the centre of `button`'s own widget, if it is drawn.
    std::optional<Vec2> pointOf(const Button& button, Vec2 screenSize) const;

    /// Whether a press could reach `button` on its own widget: drawn, usable, and not covered
    /// all over.
    bool reachable(const Button& button, Vec2 screenSize) const;
    /// The focused button while the focus shows (its `focused` is set), else null.
    Button* focus() const { return focus_.get(); }
    bool focusShown() const { return focusShown_; }

    /// Routes this frame's pointer, focus moves, "confirm" and "back" (the engine calls it
    /// after the input snapshot).
    void route(Input& input, Vec2 screenSize);
    /// Rebuilds the drawing order from the scene as it is now.
    void collect(const Scene& scene);
    /// The scene is being replaced: nothing of it is drawn or pressed any more.
    void clear();

private:
    bool onButton(const Button& button, Vec2 position, Vec2 screenSize) const;
    void walk(SceneObject& o, Canvas& canvas, Button* button, std::optional<float> anchorX, std::size_t& n);
    void routeFocus(Input& input, Vec2 screenSize);
    /// The buttons the focus can go to, in reading order (rows from the top, then left to right).
    std::vector<std::pair<Button*, Placement>> focusOrder(Vec2 screenSize) const;
    Button* mainButton(Vec2 screenSize) const;
    Button* topConfirm(Vec2 screenSize) const;
    Button* step(Button& from, unsigned move, Vec2 screenSize) const;
    std::optional<Placement> placementOf(const Button& button, Vec2 screenSize) const;

    std::vector<DrawnWidget> widgets_;
    std::vector<Canvas*> canvases_;  // kept for its capacity
    Ref<Button> pressed_;
    Ref<Button> hovered_;
    Ref<Button> focus_;
    bool focusShown_ = false;
};

}  // namespace eng
