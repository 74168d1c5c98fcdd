#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Color.h"
#include "engine/Mesh.h"
#include "engine/Texture.h"

namespace content::art {

/// Paints a square sprite: `shade(x, y)` gives the colour at a point of the unit square (y down),
/// alpha 0 outside the shape; 4 × 4 samples a pixel smooth the edges.
std::shared_ptr<eng::Sprite> paint(std::string name, int size, const std::function<eng::Color(float, float)>& shade);

/// A gold coin seen face on: rim, inner ring and a highlight, anti-aliased, `size` pixels square.
std::shared_ptr<eng::Sprite> coinSprite(int size = 64);
/// A five-pointed star: gold when `filled`, otherwise a grey one with a soft outline.
std::shared_ptr<eng::Sprite> starSprite(bool filled, int size = 64);
/// The start screen's menu icons, white on clear, anti-aliased, `size` pixels square.
enum class MenuIcon { Levels, Options, Quit, Rate, More, Shop, Skins, Rider, Daily, Home };
std::shared_ptr<eng::Sprite> menuIcon(MenuIcon kind, int size = 64);
/// A coin's shape: a disc of unit diameter, one unit thick along z (so it fills the unit box a
/// coin object is scaled from), its faces round in 20 segments.
std::shared_ptr<eng::Mesh> coinMesh();
/// A sign: `text` (digits, "x" and the capitals of FINISH) in large white block letters with a
/// dark outline on a `back` ground, six texels to a block of a letter.
std::shared_ptr<eng::Texture> signTexture(std::string_view text, eng::Color back);
/// A cone cut flat at `top` (0 a point, 1 a cylinder) of the unit box: base radius 0.5 at
/// y = -0.5, the top at y = 0.5, round in `sides` segments.
std::shared_ptr<eng::Mesh> coneMesh(int sides, float top);

}  // namespace content::art
