#pragma once
#include "engine/Component.h"

namespace game {

/// The loading scene's component: waits a moment, then opens the level the player is on.
class Loading : public eng::Behaviour<Loading> {
public:
    void onStart() override;

private:
    eng::Routine openLevel();
};

}  // namespace game
