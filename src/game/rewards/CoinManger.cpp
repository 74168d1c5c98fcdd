#include "game/rewards/CoinManger.h"

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "tween/Tweens.h"

namespace game {

void CoinManger::onCreate() {
    // Coins fly to where the counter is now; later moves of the counter are not followed.
    targetPosition = target->position();
    for (int i = 0; i < maxCoin; ++i) {
        auto coin = scene().instantiate(*animateCoinTemplate);
        coin->setParent(objectRef(), true);
        coin->setActive(false);
        coinsQueue.push_back(coin);
    }
}

void CoinManger::animate(eng::Vec3 colectedCoinPos, int ammount) {
    for (int i = 0; i < ammount; ++i) {
        // No free coin: this one is dropped, not remembered.
        if (coinsQueue.empty()) continue;
        eng::Ref<eng::SceneObject> coin = coinsQueue.front();
        coinsQueue.pop_front();
        coin->setActive(true);
        coin->setPosition(colectedCoinPos);
        float duration = random().range(minDuration, maxDuration);
        engine()
            .system<tween::Tweens>()
            .move(coin, targetPosition, duration)
            .setSnapping(false)
            .setEase(easeType)
            .onComplete([pool = self(), coin] {
                coin->setActive(false);
                pool->coinsQueue.push_back(coin);
            });
    }
}

}  // namespace game
