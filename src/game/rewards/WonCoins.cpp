#include "game/rewards/WonCoins.h"

#include "engine/Checked.h"
#include "engine/SceneObject.h"
#include "game/StoreKeys.h"
#include "game/level/BestResults.h"
#include "game/level/GameManager.h"

namespace game {

void WonCoins::bankLeft(eng::PrefStore& prefs) {
    const int left = prefs.getInt(kKey);
    if (left <= 0) return;
    prefs.setInt(keys::kTotalscore, eng::checkedAdd(prefs.getInt(keys::kTotalscore), left));
    banked(prefs);
}

void WonCoins::onFrame() {
    if (BestResults::stepReached() < 0) return;
    // Once the way on shows its loading cover the controller has banked them (the last level
    // banks them and keeps no coins of the level).
    const int waiting = level->loadcmp->activeSelf() ? 0 : level->currentScore;
    if (prefs().getInt(kKey) != waiting) prefs().setInt(kKey, waiting);
}

}  // namespace game
