#include "game/rewards/CoinManger.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "tween/Tweens.h"

namespace game {

void CoinManger::onCreate() {
    // Coins fly to where the counter is now; later moves of the counter are not followed.
    targetPosition = target->position();
    // The tweens the coins fly with, made with the pool rather than on the first pickup.
    engine().system<tween::Tweens>();
    coins.reserve(static_cast<std::size_t>(std::max(maxCoin, 0)));
    for (int i = 0; i < maxCoin; ++i) {
        auto coin = scene().instantiate(*animateCoinTemplate);
        coin->setParent(objectRef(), true);
        coin->setActive(false);
        coins.push_back(coin);
        freeCoins.push_back(static_cast<std::uint32_t>(i));
    }
    freeCount = coins.size();
}

void CoinManger::animate(eng::Vec3 colectedCoinPos, int ammount) {
    for (int i = 0; i < ammount; ++i) {
        // No free coin: this one is dropped, not remembered.
        if (freeCount == 0) continue;
        const std::uint32_t slot = freeCoins[firstFree];
        firstFree = (firstFree + 1) % freeCoins.size();
        --freeCount;
        const eng::Ref<eng::SceneObject>& coin = coins[slot];
        coin->setActive(true);
        coin->setPosition(colectedCoinPos);
        float duration = random().range(minDuration, maxDuration);
        // The completion holds the pool and the coin's slot only, small enough to be kept in
        // the tween without heap. It runs while the coin, a child of the pool, is alive.
        engine()
            .system<tween::Tweens>()
            .move(coin, targetPosition, duration)
            .setSnapping(false)
            .setEase(easeType)
            .onComplete([pool = this, slot] {
                pool->coins[slot]->setActive(false);
                pool->freeCoins[(pool->firstFree + pool->freeCount) % pool->freeCoins.size()] = slot;
                ++pool->freeCount;
            });
    }
}

}  // namespace game
