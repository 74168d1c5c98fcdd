#pragma once
#include <memory>

#include "engine/Mesh.h"
#include "engine/Texture.h"

namespace content::art {

/// A gold coin seen face on: rim, inner ring and a highlight, anti-aliased, `size` pixels square.
std::shared_ptr<eng::Sprite> coinSprite(int size = 64);
/// A five-pointed star: gold when `filled`, otherwise a grey one with a soft outline.
std::shared_ptr<eng::Sprite> starSprite(bool filled, int size = 64);
/// A coin's shape: a disc of unit diameter, one unit thick along z (so it fills the unit box a
/// coin object is scaled from), its faces round in 20 segments.
std::shared_ptr<eng::Mesh> coinMesh();

}  // namespace content::art
