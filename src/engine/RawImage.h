#pragma once
#include <memory>

#include "Texture.h"
#include "Widget.h"

namespace eng {

/// A texture drawn as it is on the overlay (the rating stars).
class RawImage : public Widget {
public:
    std::shared_ptr<Texture> texture;

    std::shared_ptr<Component> clone() const override { return cloneOf(*this); }
};

}  // namespace eng
