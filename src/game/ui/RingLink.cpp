#include "game/ui/RingLink.h"

#include "engine/Engine.h"

namespace game {

void RingLink::open() { engine().scenes().load("PickRing"); }

const eng::Operations& RingLink::operations() const {
    static const eng::Operations ops = eng::Operations().add("open", &RingLink::open);
    return ops;
}

}  // namespace game
