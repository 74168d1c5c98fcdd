#pragma once
#include "engine/Component.h"

namespace game {

class GameManager;

/// Sits behind the win screen's next button: after every third won level it shows the gift
/// boxes instead of moving on; their no-thanks button moves on from there.
class GiftBoxGate : public eng::Behaviour<GiftBoxGate> {
public:
    eng::Ref<GameManager> gameManager;
    eng::Ref<eng::SceneObject> giftPanel;
    /// Levels won between two gift screens.
    int every = 3;

    /// The win screen's next button.
    void next();

    const eng::Operations& operations() const override;
};

}  // namespace game
