#pragma once
#include <string>

#include "Widget.h"

namespace eng {

/// A line of text on the overlay.
class Text : public Widget {
public:
    std::string text;
    float fontSize = 32;
    enum class Align { Left, Center, Right } align = Align::Center;

    std::shared_ptr<Component> clone() const override { return cloneOf(*this); }
};

}  // namespace eng
