#pragma once

namespace eng {

/// Two-dimensional Perlin noise with results in 0..1 (0.5 on every lattice point).
float perlin(float x, float y);

}  // namespace eng
