#pragma once
#include "Color.h"
#include "Component.h"
#include "Vec2.h"

namespace eng {

/// A rectangle on the screen overlay. Its object's world position is the centre, in screen
/// pixels of the canvas's reference resolution (x right, y up).
class Widget : public Component {
public:
    Widget() : Component(ComponentRole::Widget) {}

    Vec2 size{100, 100};
    Color color;

    bool contains(Vec2 screenPoint) const;
};

}  // namespace eng
