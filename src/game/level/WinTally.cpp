#include "game/level/WinTally.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Time.h"
#include "game/level/BestResults.h"

namespace game {

int WinTally::countUp(int value, float progress) {
    const float t = std::clamp(progress, 0.0f, 1.0f);
    const float eased = 1 - (1 - t) * (1 - t);
    return static_cast<int>(std::lround(static_cast<double>(value) * eased));
}

WinTally::Sum WinTally::sum(int taken, int total, int stepReached) {
    if (taken > 0 && total % taken == 0) return {taken, total / taken};
    const int step = std::max(stepReached, 1);  // the finish gate leaves the coins as they are
    return total % step == 0 ? Sum{total / step, step} : Sum{total, 1};
}

void WinTally::onAfterFrame() {
    GameManager& gm = *level;
    // While the run is on the count is not multiplied yet: the finish multiplies it in its
    // contact, which hides the in-game display in the same step.
    if (gm.ingame->activeSelf()) taken_ = gm.currentScore;
    if (!gm.winPanel->activeInHierarchy()) {
        shownFor_ = 0;
        return;
    }
    shownFor_ += time().deltaTime;
    const int total = gm.currentScore;
    const Sum shown = sum(taken_, total, BestResults::stepReached());
    coinsText->text = std::to_string(countUp(shown.coins, shownFor_ / coinsTime));
    multiplierText->text = "\u00d7 " + std::to_string(shown.multiplier);
    // The controller writes the total every frame; this runs after it, so the count is drawn.
    totalText->text = std::to_string(countUp(total, (shownFor_ - coinsTime - pause) / totalTime));
}

}  // namespace game
