#pragma once
#include <cstdint>
#include <vector>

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
    float minDuration = 0.5f;
    float maxDuration = 1.0f;
    tween::Ease easeType = tween::Ease::Linear;
    eng::Vec3 targetPosition;

    void onCreate() override;

    /// `colectedCoinPos` is a screen point; `ammount` coins fly from it.
    void animate(eng::Vec3 colectedCoinPos, int ammount);

    /// The coins free to fly, in the order they are handed out.
    std::size_t freeCoinCount() const { return freeCount; }
    const eng::Ref<eng::SceneObject>& freeCoin(std::size_t i) const {
        return coins[freeCoins[(firstFree + i) % freeCoins.size()]];
    }

private:
    // The coins made once, and the free ones in the order they were given back: a ring over
    // `coins`, so taking and returning a coin needs no heap.
    std::vector<eng::Ref<eng::SceneObject>> coins;
    std::vector<std::uint32_t> freeCoins;
    std::size_t firstFree = 0, freeCount = 0;
};

}  // namespace game
