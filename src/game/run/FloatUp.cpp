/*
 * Moves the object along its own y axis until its destruction one second after start.
 */
#include "game/run/FloatUp.h"

#include "engine/Scene.h"
#include "engine/Time.h"

namespace game {

void FloatUp::onStart() { scene().destroy(object(), 1.0f); }

void FloatUp::onFrame() { object().translate(eng::Vec3{0, time().deltaTime * speed, 0}, eng::Space::Self); }

}  // namespace game
