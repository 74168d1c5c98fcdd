#include "game/level/RatedGate.h"

#include "game/level/GameManager.h"

namespace game {

void RatedGate::onFrame() { confirm->interactable = gameManager->isclickOnStar; }

void RatedGate::afterRate() {
    GameManager& level = *gameManager;
    if (!level.popup->activeSelf()) level.clg();
}

const eng::Operations& RatedGate::operations() const {
    static const eng::Operations ops = eng::Operations().add("afterRate", &RatedGate::afterRate);
    return ops;
}

}  // namespace game
