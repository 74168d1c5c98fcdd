#include "game/run/CrashDetector.h"

#include "game/Tags.h"
#include "game/run/CharactereController.h"

namespace game {

void CrashDetector::onCollisionEnter(eng::SceneObject& other) {
    if (other.compareTag(tags::kUp)) CharactereController::state = CharactereController::gameState::stop;
}

}  // namespace game
