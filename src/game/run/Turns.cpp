#include "game/run/Turns.h"

#include "game/Tags.h"
#include "game/run/CharactereController.h"

namespace game {

void Turns::onTriggerEnter(eng::SceneObject& other) {
    if (other.compareTag(tags::kPlayer)) CharactereController::instance->isInCollision = true;
}

void Turns::onTriggerStay(eng::SceneObject& other) {
    if (other.compareTag(tags::kPlayer)) CharactereController::instance->isInCollision = true;
}

void Turns::onTriggerExit(eng::SceneObject& other) {
    if (other.compareTag(tags::kPlayer)) CharactereController::instance->isInCollision = false;
}

}  // namespace game
