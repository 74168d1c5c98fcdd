/*
 * Scales by frame time: speed 90 and 0.02 s give 1.8 degrees.
 */
#include "game/run/Rotator.h"

#include "engine/SceneObject.h"
#include "engine/Time.h"

namespace game {

void Rotator::onFrame() { object().rotate(eng::Vec3::up(), time().deltaTime * speed, eng::Space::Self); }

}  // namespace game
