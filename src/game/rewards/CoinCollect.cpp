/*
 * Turns the counter's position into a world point, creates a coin and lets a routine slide it
 * there, one step per frame.
 */
#include "game/rewards/CoinCollect.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Scene.h"

namespace game {

void CoinCollect::onStart() {
    Instance = self();
    if (!cam) cam = engine().mainCamera();
}

void CoinCollect::startcoinmove(eng::Vec3 _intial) {
    eng::Vec3 counter = targat->position();
    // The depth is the negated camera z, so a camera at z = -10 converts the point at depth 10.
    eng::Vec3 end = cam->screenToWorld({counter.x, counter.y, -cam->object().position().z});
    auto coin = scene().instantiate(*coinTemplate, objectRef());
    startRoutine(move(coin, _intial, end));
}

void CoinCollect::game() {}

eng::Routine CoinCollect::move(eng::Ref<eng::SceneObject> coin, eng::Vec3 start, eng::Vec3 end) {
    float t = 0;
    do {
        t += speed * time().deltaTime;
        // The clamp stops the last step from overshooting: t = 1.03 still lands exactly on the
        // end.
        coin->setPosition(eng::Vec3::lerp(start, end, std::clamp(t, 0.0f, 1.0f)));
        co_await eng::endOfFrame();
    } while (t < 1);
    co_await eng::nextFrame();
}

}  // namespace game
