#pragma once
#include "engine/Component.h"

namespace game {

/// The title screen's way to the character pick ring.
class RingLink : public eng::Behaviour<RingLink> {
public:
    void open();

    const eng::Operations& operations() const override;
};

}  // namespace game
