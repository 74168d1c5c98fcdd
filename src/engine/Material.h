#pragma once
#include <memory>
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

    static std::shared_ptr<Material> make(std::string name, Color color) {
        auto m = std::make_shared<Material>();
        m->name = std::move(name);
        m->color = color;
        return m;
    }
};

}  // namespace eng
