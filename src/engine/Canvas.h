#pragma once
#include "Component.h"
#include "Vec2.h"

namespace eng {

/// The root of a screen overlay. Widgets below it are laid out in pixels of the reference
/// resolution, which the front-end scales to the window; higher `order` draws on top.
class Canvas final : public Behaviour<Canvas> {
public:
    Vec2 referenceResolution{540, 960};
    int order = 0;

    void onCreate() override;
    void onDestroy() override;
};

}  // namespace eng
