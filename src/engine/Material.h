#pragma once
#include <memory>
#include <optional>
#include <string>

#include "Color.h"
#include "Texture.h"

namespace eng {

/// Surface look of a renderer: a colour and a main texture. Shared between renderers through
/// `std::shared_ptr`, so a change shows on every object that uses the material.
struct Material {
    std::string name;
    Color color;
    std::shared_ptr<Texture> mainTexture;
    /// The colour the renderer shows, when it is not `color`: a palette changes what the player
    /// sees while `color` stays what the game compares.
    std::optional<Color> display;

    Color shownColor() const { return display.value_or(color); }

    static std::shared_ptr<Material> make(std::string name, Color color) {
        auto m = std::make_shared<Material>();
        m->name = std::move(name);
        m->color = color;
        return m;
    }
};

}  // namespace eng
