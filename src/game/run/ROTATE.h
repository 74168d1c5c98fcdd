#pragma once
#include "engine/Component.h"

namespace game {

/// Spins its object by one degree about its own z axis every frame (not scaled by frame time).
class ROTATE : public eng::Behaviour<ROTATE> {
public:
    void onFrame() override;
};

}  // namespace game
