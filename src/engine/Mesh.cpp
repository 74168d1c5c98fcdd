#include "Mesh.h"

namespace eng {

std::shared_ptr<Mesh> Mesh::grid(std::string name, int cols, int rows, float width, float depth) {
    auto m = std::make_shared<Mesh>();
    m->name = std::move(name);
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= cols; ++c)
            m->vertices.push_back(
                {width * (static_cast<float>(c) / cols - 0.5f), 0, depth * (static_cast<float>(r) / rows - 0.5f)});
    auto at = [cols](int c, int r) { return static_cast<std::uint32_t>(r * (cols + 1) + c); };
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            m->indices.insert(m->indices.end(), {at(c, r), at(c, r + 1), at(c + 1, r)});
            m->indices.insert(m->indices.end(), {at(c + 1, r), at(c, r + 1), at(c + 1, r + 1)});
        }
    return m;
}

std::shared_ptr<Mesh> Mesh::cube(std::string name) {
    auto m = std::make_shared<Mesh>();
    m->name = std::move(name);
    // Bits 0, 1 and 2 of i pick the signs of x, y and z: corner 5 is (0.5, -0.5, 0.5).
    for (int i = 0; i < 8; ++i)
        m->vertices.push_back({(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f});
    m->indices = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                  2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
    return m;
}

}  // namespace eng
