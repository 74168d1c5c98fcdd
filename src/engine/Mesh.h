#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Vec3.h"

namespace eng {

/// Vertex positions and triangles of a model, in the object's own space.
struct Mesh {
    std::string name;
    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle

    /// A flat grid of `cols` × `rows` quads over `width` × `depth`, centred on the origin.
    static std::shared_ptr<Mesh> grid(std::string name, int cols, int rows, float width, float depth);
    /// A unit cube centred on the origin.
    static std::shared_ptr<Mesh> cube(std::string name = "Cube");
};

}  // namespace eng
