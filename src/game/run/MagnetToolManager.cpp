#include "game/run/MagnetToolManager.h"

#include "game/Tags.h"
#include "game/run/TowerBuilder.h"

namespace game {

void MagnetToolManager::onTriggerEnter(eng::SceneObject& other) {
    if (other.compareTag(tags::kTowerbuild)) TowerBuilder::instance->addToBuilding(other.ref());
}

}  // namespace game
