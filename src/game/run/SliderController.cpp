#include "game/run/SliderController.h"

#include "engine/Scene.h"
#include "game/Tags.h"

namespace game {

void SliderController::onStart() {
    playerTrans = scene().findWithTag(tags::kPlayer);
    startPos = playerTrans->position();
    endpos = scene().findWithTag(tags::kEnding)->position();
    distance = (endpos - startPos).length();
}

void SliderController::onAfterFrame() {
    // A marker at the start point would divide by zero: the player already stands at the end.
    if (distance <= 0) {
        imgSlider->setFillAmount(1);
        return;
    }
    imgSlider->setFillAmount((playerTrans->position() - startPos).length() / distance);
}

}  // namespace game
