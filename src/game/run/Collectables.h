#pragma once
#include "engine/Component.h"

namespace game {

/// On a collectable cube: walls leave it behind, water switches it off, the finish takes it away.
class Collectables : public eng::Behaviour<Collectables> {
public:
    void onCollisionEnter(eng::SceneObject& other) override;
};

}  // namespace game
