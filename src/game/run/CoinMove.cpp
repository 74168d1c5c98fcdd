#include "game/run/CoinMove.h"

#include "engine/Scene.h"
#include "game/Tags.h"
#include "game/run/Coin.h"

namespace game {

void CoinMove::onStart() { coinScript = getComponent<Coin>(); }

void CoinMove::onTriggerEnter(eng::SceneObject& other) {
    if (other.compareTag(tags::kPlayerBubble)) scene().destroy(object());
}

}  // namespace game
