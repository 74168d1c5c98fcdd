/*
 * Schedules the object's destruction on start, then raises it every frame; the defaults give about
 * 64 units of travel.
 */
#include "game/level/PopupRise.h"

#include "engine/Scene.h"
#include "engine/Time.h"

namespace game {

void PopupRise::onStart() { scene().destroy(object(), lifetime); }

void PopupRise::onFrame() { object().translate({0, risePerSecond * time().deltaTime, 0}, eng::Space::World); }

}  // namespace game
