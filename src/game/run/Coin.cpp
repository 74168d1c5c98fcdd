#include "game/run/Coin.h"

#include "game/Tags.h"
#include "game/run/CoinMove.h"

namespace game {

void Coin::onStart() { coinMoveScript = getComponent<CoinMove>(); }

void Coin::onTriggerEnter(eng::SceneObject& other) {
    if (other.compareTag(tags::kCoinDetector)) coinMoveScript->setEnabled(true);
}

}  // namespace game
