#pragma once
#include "engine/Component.h"

namespace game {

/// Makes its object rise along its own up axis and removes it one second after it starts.
class FloatUp : public eng::Behaviour<FloatUp> {
public:
    float speed = 1;

    void onStart() override;
    void onFrame() override;
};

}  // namespace game
