#include "game/run/CameraRig.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Collider.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "game/run/CamController.h"

namespace game {

namespace {
// Points sampled on the finish circle, and the half width of the column looked at around each.
constexpr int kCircleSamples = 36;
constexpr float kSampleHalf = 1.0f;
constexpr float kLookUp = 60.0f;

bool inside(const eng::SceneObject& o, const eng::SceneObject& root) {
    for (const eng::SceneObject* p = &o; p; p = p->parentPtr())
        if (p == &root) return true;
    return false;
}
}  // namespace

void CameraRig::onStart() { startHeight_ = height(); }

float CameraRig::height() const {
    const eng::SceneObject* base = object().parentPtr();
    return rider->position().y - (base ? base->position().y : 0);
}

eng::Vec3 CameraRig::pullFor(float gained) const {
    const float g = std::max(gained, 0.0f);
    return {0, upPerUnit * g, -backPerUnit * g};
}

float CameraRig::tiltFor(float gained) const { return std::clamp(gained * tiltPerUnit, 0.0f, maxTilt); }

float CameraRig::circleTop() const {
    // The highest solid on the camera's circle around the rider, the run's own objects aside.
    const eng::Vec3 centre = rider->position();
    const eng::Vec3 cam = follow->object().position();
    const float radius = std::hypot(cam.x - centre.x, cam.z - centre.z);
    const eng::SceneObject* run = object().parentPtr();
    float top = -1e9f;
    for (int i = 0; i < kCircleSamples; ++i) {
        const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kCircleSamples;
        const eng::Vec3 p{centre.x + radius * std::cos(a), 0, centre.z + radius * std::sin(a)};
        const eng::Aabb column{{p.x - kSampleHalf, centre.y - kLookUp, p.z - kSampleHalf},
                               {p.x + kSampleHalf, centre.y + kLookUp, p.z + kSampleHalf}};
        scene().physics().forEachOverlap(column, [&](eng::Collider& c) {
            if (!c.isTrigger && !(run && inside(c.object(), *run))) top = std::max(top, c.worldBounds().max.y);
        });
    }
    return top;
}

void CameraRig::onAfterFrame() {
    if (!follow->canTurn) {
        // The framing follows the rider's height smoothly: a cube more or less is no jolt.
        framed_ += (height() - startHeight_ - framed_) * std::min(1.0f, time().deltaTime * followRate);
        const eng::Vec3 pull = pullFor(framed_);
        object().setLocalPosition(pull);
        object().setLocalEulerAngles({tiltFor(framed_), 0, 0});
        return;
    }
    // Circling keeps the framing as it was (the circle's radius is set once it begins) and
    // only rises over the highest solid on the circle, wherever the camera's own easing puts it.
    if (!circling_) {
        circling_ = true;
        top_ = circleTop();
    }
    const eng::Vec3 at = object().localPosition();
    const float baseY = object().parentPtr() ? object().parentPtr()->position().y : 0;
    const float camAboveRig = follow->object().position().y - baseY - at.y;
    const float goal = std::max(at.y, top_ + clearance - baseY - camAboveRig);
    object().setLocalPosition({at.x, at.y + (goal - at.y) * std::min(1.0f, time().deltaTime * followRate * 4), at.z});
}

}  // namespace game
