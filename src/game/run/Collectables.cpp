#include "game/run/Collectables.h"

#include "engine/Scene.h"
#include "game/Tags.h"

namespace game {

namespace {
constexpr float kFinishRemoval = 0.2f;
}

void Collectables::onCollisionEnter(eng::SceneObject& other) {
    if (other.compareTag(tags::kBarriere)) object().setParent({}, true);
    if (other.compareTag(tags::kWater)) object().setActive(false);  // still a child of the tower
    if (other.compareTag(tags::kFinish)) {
        object().setParent({}, true);
        scene().destroy(object(), kFinishRemoval);
    }
}

}  // namespace game
