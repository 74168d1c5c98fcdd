#include "Widget.h"

#include <cmath>

#include "SceneObject.h"

namespace eng {

bool Widget::contains(Vec2 p) const {
    Vec3 c = object().position();
    Vec3 s = object().lossyScale();
    return std::fabs(p.x - c.x) <= size.x * std::fabs(s.x) * 0.5f &&
           std::fabs(p.y - c.y) <= size.y * std::fabs(s.y) * 0.5f;
}

}  // namespace eng
