#pragma once
#include "engine/Component.h"
#include "engine/PrefStore.h"

namespace game {

class GameManager;

/// Keeps a won level's coins in the store from the finish until they are banked, so a game
/// closed, quit or killed on the win or gift screen loses none: the next level to open banks
/// them (`bankLeft`, as it is built, so its screens show the balance with them). The level
/// controller banks the coins only when the player moves on (NEXT, no thanks).
class WonCoins : public eng::Behaviour<WonCoins> {
public:
    static constexpr const char* kKey = "won.coins";

    eng::Ref<GameManager> level;

    /// The coins were banked by the way on: no longer waiting.
    static void banked(eng::PrefStore& prefs) { prefs.setInt(kKey, 0); }
    /// Adds the coins still waiting from a level won before to the balance.
    static void bankLeft(eng::PrefStore& prefs);

    void onFrame() override;
};

}  // namespace game
