#include "game/Statics.h"

#include "game/level/GameManager.h"
#include "game/run/CamController.h"
#include "game/run/CharactereController.h"
#include "game/run/TowerBuilder.h"
#include "game/run/player.h"

namespace game {

void resetStatics() {
    CharactereController::state = CharactereController::gameState::playing;
    CharactereController::instance.reset();
    TowerBuilder::instance.reset();
    TowerBuilder::ismag1 = false;
    player::Instances.reset();
    CamController::instance.reset();
    GameManager::Instance.reset();
}

}  // namespace game
