#pragma once
#include <memory>
#include <string>

#include "engine/Color.h"
#include "engine/Mesh.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/Texture.h"

namespace eng {
class Scene;
}

namespace content::art {

/// Characters: 0 is the default one, 1 ... 6 the unlockable ones (selection values).
inline constexpr int kCharacterCount = 7;
/// Cube skins of the cube-skin shop (stored "SelectedCube").
inline constexpr int kCubeSkinCount = 9;
/// Ring shapes of the pick ring (stored "player" / "player1").
inline constexpr int kRingCount = 4;

/// One table of looks serves the shops, the pick ring and the level: a character's colour, and
/// a cube skin's accent colour and checker cells (0: plain), worn over the tower's colour.
eng::Color characterColor(int character);
eng::Color skinAccent(int skin);
int skinCells(int skin);
/// The tower colour the shops show the skins on.
inline constexpr const char* kShowcaseColour = "yellow";
/// A small figure made of boxes (body, head, arms), standing on its origin.
eng::Ref<eng::SceneObject> characterModel(eng::Scene& scene, const eng::Ref<eng::SceneObject>& parent, std::string name,
                                          int character);
/// The same figure seen from the front, drawn on a rounded card of colour `card`: how the shop's
/// list shows a character.
std::shared_ptr<eng::Texture> characterPicture(int character, eng::Color card, int size = 64);
/// Cube skin `index` as the shops show it: the very skin the level's cubes wear, on the
/// showcase colour.
std::shared_ptr<eng::Texture> cubeSkin(int index);
/// Ring shape `index`: a flat ring with 3 + index ... sides (the last one round), its first corner
/// pointing along +x.
int ringSides(int index);
std::shared_ptr<eng::Mesh> ringMesh(int index);
eng::Color ringColor(int index);
/// The icon of ring shape `index`: the outline of its mesh, as the mesh faces the camera.
std::shared_ptr<eng::Texture> ringIcon(int index, eng::Color color, int size = 64);

}  // namespace content::art
