/*
 * Hands each touched "towerbuild" object straight to the live tower, with no drop afterwards.
 */
#include "game/run/MagnetToolManager.h"

#include "game/run/TowerBuilder.h"

namespace game {

void MagnetToolManager::onTriggerEnter(eng::SceneObject& other) {
    if (other.compareTag("towerbuild")) TowerBuilder::instance->addToBuilding(other.ref());
}

}  // namespace game
