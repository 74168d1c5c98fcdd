#pragma once
#include "engine/Component.h"

namespace game {

/// On a track object that flies to `player` once a "mag1" pickup has been taken.
class Magnet : public eng::Behaviour<Magnet> {
public:
    /// The point it flies to.
    eng::Ref<eng::SceneObject> player;

    void onFrame() override;
};

}  // namespace game
