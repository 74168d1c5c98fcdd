#pragma once
#include "engine/Component.h"

namespace game {

/// Lets a score pop-up drift up the screen overlay and go away after a moment.
class PopupRise : public eng::Behaviour<PopupRise> {
public:
    float risePerSecond = 80;  ///< screen pixels
    float lifetime = 0.8f;     ///< seconds

    void onStart() override;
    void onFrame() override;
};

}  // namespace game
