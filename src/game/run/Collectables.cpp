/*
 * Sorts contacts by tag: walls and the finish detach the cube from its parent, and the finish also
 * destroys it 0.2 seconds later.
 */
#include "game/run/Collectables.h"

#include "engine/Scene.h"

namespace game {

namespace {
constexpr float kFinishRemoval = 0.2f;
}

void Collectables::onCollisionEnter(eng::SceneObject& other) {
    if (other.compareTag("Barriere")) object().setParent({}, true);
    if (other.compareTag("water")) object().setActive(false);  // still a child of the tower
    if (other.compareTag("Finish")) {
        object().setParent({}, true);
        scene().destroy(object(), kFinishRemoval);
    }
}

}  // namespace game
