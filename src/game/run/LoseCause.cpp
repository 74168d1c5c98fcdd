#include "game/run/LoseCause.h"

#include "engine/SceneObject.h"

namespace game {

void LoseCause::onCollisionEnter(eng::SceneObject& other) { met(other); }
void LoseCause::onTriggerEnter(eng::SceneObject& other) { met(other); }

void LoseCause::met(const eng::SceneObject& other) {
    if (other.compareTag("Barriere") || other.compareTag("up")) cause_ = Cause::Wall;
    if (other.compareTag("water")) cause_ = Cause::Water;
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
