#include "game/rewards/GiftBoxGate.h"

#include "engine/PrefStore.h"
#include "game/level/GameManager.h"

namespace game {

void GiftBoxGate::next() {
    // The finish contact has already counted the level just won.
    const int won = prefs().getInt("current_level");
    if (won > 0 && won % every == 0) {
        gameManager->winPanel->setActive(false);
        giftPanel->setActive(true);
        return;
    }
    gameManager->next();
}

const eng::Operations& GiftBoxGate::operations() const {
    static const eng::Operations ops = eng::Operations().add("next", &GiftBoxGate::next);
    return ops;
}

}  // namespace game
