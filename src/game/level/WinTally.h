#pragma once
#include "engine/Component.h"
#include "engine/Text.h"
#include "game/level/GameManager.h"

namespace game {

/// The win screen's sum, counted up once the screen shows: the coins the run took, the
/// multiplier of the ladder step reached, and the total the level controller will bank. It
/// only shows numbers; the controller keeps the coins and banks them as before.
class WinTally : public eng::Behaviour<WinTally> {
public:
    eng::Ref<GameManager> level;
    eng::Ref<eng::Text> coinsText, multiplierText, totalText;
    float coinsTime = 0.6f;  ///< seconds the coins take to count up
    float pause = 0.25f;     ///< before the total starts
    float totalTime = 0.9f;  ///< seconds the total takes

    /// `value` counted up by `progress` (0 … 1, clamped), eased out so it settles gently.
    static int countUp(int value, float progress);
    /// The sum shown: coins times multiplier equals `total`.
    struct Sum {
        int coins, multiplier;
        bool operator==(const Sum&) const = default;
    };
    /// The sum for `total` from the `taken` coins seen during the run and the ladder step
    /// reached (0 for the finish gate): the total says what was multiplied (two finish steps
    /// in one run included); where the coins seen do not add up, the step's multiplier does.
    static Sum sum(int taken, int total, int stepReached);

    void onAfterFrame() override;

private:
    int taken_ = 0;
    float shownFor_ = 0;
};

}  // namespace game
