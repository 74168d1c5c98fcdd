#include "game/rewards/GiftBoxGate.h"

#include "engine/Checked.h"
#include "engine/PrefStore.h"
#include "game/StoreKeys.h"
#include "game/level/GameManager.h"
#include "game/level/Loading.h"
#include "game/services/Authentication.h"

namespace game {

bool GiftBoxGate::due(const eng::PrefStore& prefs, int won, int every) {
    // A first win leaves "current_level" no higher than the level won; a level won before
    // stands below it, or (the last level finished, played again) had its gifts already.
    return won > 0 && won % every == 0 && won >= prefs.getInt(keys::kCurrentLevel) && won > prefs.getInt(kOfferedKey);
}

void GiftBoxGate::next() {
    const int won = Loading::levelOf(scene());
    if (giftPanel && due(prefs(), won, every)) {
        prefs().setInt(kOfferedKey, won);
        gameManager->winPanel->setActive(false);
        giftPanel->setActive(true);
        return;
    }
    moveOn();
}

void GiftBoxGate::moveOn() {
    GameManager& level = *gameManager;
    // Left once: the gift screen goes as the win screen goes, so nothing banks a second time.
    if (giftPanel) giftPanel->setActive(false);
    if (!lastLevel) {
        level.next();
        return;
    }
    level.buttonSound->play();
    level.Totalscore = eng::checkedAdd(level.Totalscore, level.currentScore);
    level.currentScore = 0;  // banked once, however often the screen is left
    prefs().setInt(keys::kTotalscore, level.Totalscore);
    level.winPanel->setActive(false);
    level.finishlevel();
    Authentication::reportScreen(prefs(), "LevelComplete");
}

const eng::Operations& GiftBoxGate::operations() const {
    static const eng::Operations ops =
        eng::Operations().add("next", &GiftBoxGate::next).add("moveOn", &GiftBoxGate::moveOn);
    return ops;
}

}  // namespace game
