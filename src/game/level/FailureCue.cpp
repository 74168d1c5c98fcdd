#include "game/level/FailureCue.h"

#include <algorithm>
#include <cmath>

#include "engine/Scene.h"
#include "engine/Time.h"
#include "game/run/CamController.h"
#include "game/run/CharactereController.h"
#include "game/run/LoseCause.h"

namespace game {

void FailureCue::onStart() {
    cause_ = scene().findComponent<LoseCause>(true);
    flash->object().setActive(false);
}

void FailureCue::onFrame() {
    const bool playing = CharactereController::state == CharactereController::gameState::playing;
    // A run that stops short of the finish (where the camera starts circling) is lost.
    const bool finished = CamController::instance && CamController::instance->canTurn;
    if (wasPlaying_ && !playing && !finished && !failed_) {
        failed_ = true;
        flashLeft_ = flashTime;
        flash->object().setActive(true);
        reasonText->text = LoseCause::text(cause_ ? cause_->cause() : LoseCause::Cause::TowerRanOut);
        const int percent = static_cast<int>(std::lround(std::clamp(progress->fillAmount(), 0.0f, 1.0f) * 100));
        distanceText->text = "YOU GOT " + std::to_string(percent) + "% OF THE WAY";
    }
    wasPlaying_ = playing;
    if (flashLeft_ <= 0) return;
    flashLeft_ -= time().deltaTime;
    flash->color.a = flashAlpha * std::max(0.0f, flashLeft_ / flashTime);
    if (flashLeft_ <= 0) flash->object().setActive(false);
}

}  // namespace game
