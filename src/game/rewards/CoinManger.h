#pragma once
#include <deque>

#include "engine/Component.h"
#include "engine/Vec3.h"
#include "tween/Ease.h"

namespace game {

/// Flies coin images across the screen overlay to the coin counter, from a fixed pool of
/// coins created once: a flight takes a free coin and gives it back when it lands.
class CoinManger : public eng::Behaviour<CoinManger> {
public:
    // Scene values.
    eng::Ref<eng::SceneObject> animateCoinTemplate;
    eng::Ref<eng::SceneObject> target;
    int maxCoin = 0;
    std::deque<eng::Ref<eng::SceneObject>> coinsQueue;
    float minDuration = 0.5f;
    float maxDuration = 1.0f;
    tween::Ease easeType = tween::Ease::Linear;
    eng::Vec3 targetPosition;

    void onCreate() override;

    /// `colectedCoinPos` is a screen point; `ammount` coins fly from it.
    void animate(eng::Vec3 colectedCoinPos, int ammount);
};

}  // namespace game
