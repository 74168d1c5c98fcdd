#pragma once
#include "engine/Component.h"

namespace game {

class CoinMove;

/// On a coin: the coin detector switches its `CoinMove` on.
class Coin : public eng::Behaviour<Coin> {
public:
    eng::Ref<CoinMove> coinMoveScript;

    void onStart() override;
    void onTriggerEnter(eng::SceneObject& other) override;
};

}  // namespace game
