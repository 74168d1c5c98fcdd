#pragma once
#include "engine/Component.h"

namespace game {

/// Spins its object about its own up axis at `speed` degrees per second.
class Rotator : public eng::Behaviour<Rotator> {
public:
    float speed = 0;

    void onFrame() override;
};

}  // namespace game
