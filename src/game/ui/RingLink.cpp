/*
 * Loads a scene by its fixed build index, so the number must follow any reordering of the scenes.
 */
#include "game/ui/RingLink.h"

#include "engine/Engine.h"

namespace game {

namespace {
constexpr int kPickRingIndex = 1;
}

void RingLink::open() { engine().scenes().load(kPickRingIndex); }

const eng::Operations& RingLink::operations() const {
    static const eng::Operations ops = eng::Operations().add("open", &RingLink::open);
    return ops;
}

}  // namespace game
