/*
 * Turns by a fixed step, so 60 frames give 60 degrees.
 */
#include "game/run/ROTATE.h"

#include "engine/SceneObject.h"

namespace game {

void ROTATE::onFrame() { object().rotate(eng::Vec3{0, 0, 1}, eng::Space::Self); }

}  // namespace game
