/*
 * Writes the runner's shared static state on contact, which halts both movement and steering.
 */
#include "game/run/CrashDetector.h"

#include "game/run/CharactereController.h"

namespace game {

void CrashDetector::onCollisionEnter(eng::SceneObject& other) {
    if (other.compareTag("up")) CharactereController::state = CharactereController::gameState::stop;
}

}  // namespace game
