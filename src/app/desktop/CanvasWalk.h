#pragma once
#include <vector>

#include "engine/Vec2.h"

namespace eng {
class Scene;
class Widget;
class Canvas;
class Button;
}  // namespace eng

namespace app {

/// A widget as the overlay draws it.
struct DrawnWidget {
    eng::Widget* widget = nullptr;
    eng::Canvas* canvas = nullptr;
    /// The nearest button on the widget's object or above it inside the canvas; a press on the
    /// widget goes to this button.
    eng::Button* button = nullptr;
};

/// The overlay's drawing order, shared by the UI renderer and the pointer so that what is drawn
/// on top is also what takes a press: canvases by `order` (ties in hierarchy order), and inside a
/// canvas every widget of an active object in hierarchy order, parents before children.
class CanvasWalk {
public:
    /// Back to front.
    static std::vector<DrawnWidget> collect(const eng::Scene& scene);
    /// The game pixel as a point of the canvas's reference layout (widgets are placed in it).
    static eng::Vec2 toCanvas(const eng::Canvas& canvas, eng::Vec2 screen, eng::Vec2 screenSize);
};

}  // namespace app
