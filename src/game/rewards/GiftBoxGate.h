#pragma once
#include "engine/Component.h"
#include "engine/PrefStore.h"

namespace game {

class GameManager;

/// Sits behind the win screen's next button. After every third level it shows the gift boxes
/// first, and their no-thanks button moves on from there the way next does (its sound, the
/// coins banked, the loading cover, the report). The last level has no level after it: its
/// coins are banked the same way and the stay-tuned screen follows.
///
/// A level's gifts are offered once, on the win that first finishes it: a level played again
/// from the level list brings none. The store keeps the last level whose gifts were offered.
class GiftBoxGate : public eng::Behaviour<GiftBoxGate> {
public:
    static constexpr const char* kOfferedKey = "gifts.offered";

    eng::Ref<GameManager> gameManager;
    eng::Ref<eng::SceneObject> giftPanel;
    /// Levels won between two gift screens.
    int every = 3;
    /// No level follows this one.
    bool lastLevel = false;

    /// True when the level `won` just now brings its gifts: every `every`th level, on its first
    /// win only (no level after it is finished yet, and its gifts were not offered yet).
    static bool due(const eng::PrefStore& prefs, int won, int every);
    /// The win screen's next button.
    void next();
    /// Leaves the won level: the gift screen's no-thanks button, or next when no gifts are due.
    void moveOn();

    const eng::Operations& operations() const override;
};

}  // namespace game
