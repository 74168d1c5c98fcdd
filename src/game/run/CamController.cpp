#include "game/run/CamController.h"

#include <algorithm>

#include "engine/Scene.h"
#include "engine/Time.h"

namespace game {

namespace {
constexpr float kCircleRate = 20;  // degrees per second at the finish
constexpr float kSpeedEffectTime = 1;
}  // namespace

void CamController::onCreate() {
    if (!instance) {
        instance = self();
        return;
    }
    // A second controller removes its whole object, so the first one stays the shared instance.
    if (instance != self()) scene().destroy(object());
}

void CamController::onStart() {
    canTurn = false;
    offset = target->position() - object().position();
}

void CamController::onFrame() {
    if (canTurn) object().rotateAround(target->position(), eng::Vec3::up(), time().deltaTime * kCircleRate);
    // Only the local height eases, by a fixed factor per frame.
    eng::Vec3 l = object().localPosition();
    // With the target starting at y = 1 and the camera at 6, offset.y is -5; a target at 3 then
    // gives a goal of (3 + 5) * 0.5 = 4.
    eng::Vec3 goal{l.x, (target->position().y - offset.y) * 0.5f, l.z};
    object().setLocalPosition(eng::Vec3::lerp(l, goal, std::clamp(inputSmooth, 0.0f, 1.0f)));
}

void CamController::activateSpeed() {
    if (!speedEffect) return;
    speedEffect->setActive(true);
    // This string must match the name registered in operations().
    invoke("desactivateSpeed", kSpeedEffectTime);
}

void CamController::desactivateSpeed() { speedEffect->setActive(false); }

void CamController::startTurning() { canTurn = true; }

const eng::Operations& CamController::operations() const {
    static const eng::Operations ops = eng::Operations()
                                           .add("activateSpeed", &CamController::activateSpeed)
                                           .add("desactivateSpeed", &CamController::desactivateSpeed)
                                           .add("startTurning", &CamController::startTurning);
    return ops;
}

}  // namespace game
