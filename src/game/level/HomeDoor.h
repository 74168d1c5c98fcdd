#pragma once
#include "engine/Component.h"

namespace game {

/// The scene that the ways home lead to: it opens the level the player is on at once.
class HomeDoor : public eng::Behaviour<HomeDoor> {
public:
    void onStart() override;
};

}  // namespace game
