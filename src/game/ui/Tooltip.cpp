#include "game/ui/Tooltip.h"

#include "engine/Time.h"

namespace game {

void Tooltip::onStart() {
    tip->setActive(false);
    listener_ = button->addListener([self = self()] {
        if (auto* t = self.get()) t->clicked_ = true;
    });
}

void Tooltip::onFrame() {
    const bool on = button->hovered || button->pressed;
    // The click's own frame reads as the pointer gone: the pointer has not moved yet.
    if (clicked_) {
        clicked_ = false;
        away_ = true;
    } else if (!on) {
        away_ = false;
    }
    restingFor_ = on && !away_ ? restingFor_ + time().deltaTime : 0;
    tip->setActive(restingFor_ >= delay);
}

void Tooltip::onDestroy() {
    if (auto* b = button.get()) b->removeListener(listener_);
}

}  // namespace game
