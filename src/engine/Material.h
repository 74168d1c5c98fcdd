#pragma once
#include <memory>
#include <optional>
#include <string>

#include "Color.h"
#include "Texture.h"

namespace eng {

/// How a surface is finished beyond its colour and texture, drawn by the renderer in the
/// object's own units so the pattern keeps its size on a box of any length.
enum class Surface {
    Plain,
    Track,    ///< a darker rim on both long edges, faint lane marks, darker sides
    Stripes,  ///< diagonal hazard stripes of the colour and near-black, a solid dark cap
    Water,    ///< moving ripples and foam along the edges
    Shiny,    ///< a metal highlight
    Chequer,  ///< squares of the colour and near-black
};

/// The second colour of `Surface::Stripes` and `Surface::Chequer`.
inline constexpr Color kPatternDark{0.10f, 0.10f, 0.12f, 1};

/// Surface look of a renderer: a colour and a main texture. Shared between renderers through
/// `std::shared_ptr`, so a change shows on every object that uses the material.
struct Material {
    std::string name;
    Color color;
    std::shared_ptr<Texture> mainTexture;
    Surface surface = Surface::Plain;
    /// The colour the renderer shows, when it is not `color`: a palette changes what the player
    /// sees while `color` stays what the game compares.
    std::optional<Color> display;

    Color shownColor() const { return display.value_or(color); }

    static std::shared_ptr<Material> make(std::string name, Color color, Surface surface = Surface::Plain) {
        auto m = std::make_shared<Material>();
        m->name = std::move(name);
        m->color = color;
        m->surface = surface;
        return m;
    }
};

}  // namespace eng
