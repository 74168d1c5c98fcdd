#include "game/run/LoseCause.h"

#include "engine/SceneObject.h"
#include "game/Tags.h"

namespace game {

void LoseCause::onCollisionEnter(eng::SceneObject& other) { met(other); }
void LoseCause::onTriggerEnter(eng::SceneObject& other) { met(other); }

void LoseCause::met(const eng::SceneObject& other) {
    if (other.compareTag(tags::kBarriere) || other.compareTag(tags::kUp)) cause_ = Cause::Wall;
    if (other.compareTag(tags::kWater)) cause_ = Cause::Water;
}

const char* LoseCause::text(Cause c) {
    switch (c) {
        case Cause::Wall: return "YOU RAN INTO A WALL";
        case Cause::Water: return "THE WATER TOOK YOU";
        case Cause::TowerRanOut: break;
    }
    return "THE TOWER RAN OUT OF CUBES";
}

}  // namespace game
