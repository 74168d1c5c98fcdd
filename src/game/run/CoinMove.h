#pragma once
#include "engine/Component.h"

namespace game {

class Coin;

/// A coin's second half, off until the coin detector switches it on: the player bubble then
/// removes the coin without counting it.
class CoinMove : public eng::Behaviour<CoinMove> {
public:
    eng::Ref<Coin> coinScript;

    void onStart() override;
    void onTriggerEnter(eng::SceneObject& other) override;
};

}  // namespace game
