#pragma once
#include <algorithm>
#include <memory>

#include "Texture.h"
#include "Widget.h"

namespace eng {

/// A sprite on the overlay, optionally filled from the left by `fillAmount` (0..1, clamped).
class Image : public Widget {
public:
    std::shared_ptr<Sprite> sprite;
    bool filled = false;

    float fillAmount() const { return fill_; }
    void setFillAmount(float v) { fill_ = std::clamp(v, 0.0f, 1.0f); }
    float alpha() const { return color.a; }
    void setAlpha(float a) { color.a = a; }

    std::shared_ptr<Component> clone() const override { return cloneOf(*this); }

private:
    float fill_ = 1.0f;
};

}  // namespace eng
