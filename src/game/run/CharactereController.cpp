#include "game/run/CharactereController.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "game/Tags.h"
#include "game/run/TowerBuilder.h"

namespace game {

namespace {
constexpr float kDragDeadZone = 2.5f;  // world units between press point and held point
constexpr float kPointerDepth = 100;   // depth of the screen-to-world conversion
constexpr float kSteerGain = 2.5f * 0.017453292f;
constexpr float kTurnRate = 10;  // rotation lerp factor per second
}  // namespace

void CharactereController::onCreate() {
    if (!instance) {
        instance = self();
        return;
    }
    if (instance != self()) scene().destroy(object());
}

void CharactereController::onStart() {
    minx = -TrackLayout::kLane;
    maxx = TrackLayout::kLane;
    forward = true;
    left = false;
    direction = object().forward();
    state = gameState::stop;
}

void CharactereController::onFrame() {
    if (rotate) turnToward(*target);
    if (left) turnToward(*lefttarget);
    // A collision blocks steering only; the forward movement below still depends on the state
    // alone.
    if (!isInCollision) steer();
    // The heading is in world space and was fixed at the marker, so the body can still be turning
    // without bending the path.
    if (state == gameState::playing) object().translate(direction * time().deltaTime * speed, eng::Space::World);
}

void CharactereController::turnToward(const eng::SceneObject& look) {
    // The target is a direction from the world origin, flattened onto the ground.
    eng::Vec3 heading = look.position();
    heading.y = 0;
    eng::Quat goal = eng::Quat::lookRotation(heading, eng::Vec3::up());
    object().setRotation(eng::Quat::lerp(object().rotation(), goal, time().deltaTime * kTurnRate));
}

void CharactereController::steer() {
    eng::Input& in = input();
    // The press point is kept for the whole drag, while curentpos follows the pointer as long as
    // the button is held.
    if (in.buttonDown(0)) offset = pointerInWorld();
    if (in.button(0)) curentpos = pointerInWorld();
    // Short drags are ignored: a distance of exactly 2.5 does not steer yet, 2.6 does.
    if ((curentpos - offset).length() <= kDragDeadZone || state != gameState::playing) return;
    // A fixed step per frame from the pointer's movement, not from the distance dragged.
    float d = in.axis("Mouse X") * kSteerGain;
    eng::Vec3 p = object().position();
    if (forward) {
        // While running forward the lane lies along x; y is set to 0, which holds the runner at
        // ground height.
        object().setPosition({std::clamp(p.x + d, minx, maxx), 0, p.z});
    } else {
        log().info(curentpos.str());
        // After a turn the lane lies along z, and t carries the sign: with t = -1, a step of 0.4
        // at z = 112 leads to 111.6.
        object().setPosition({p.x, 0, std::clamp(p.z + d * t, minx, maxx)});
    }
}

eng::Vec3 CharactereController::pointerInWorld() const {
    eng::Vec2 p = input().pointerPosition();
    // Press point and held point share one depth, so their distance can be compared with
    // kDragDeadZone.
    return engine().mainCamera()->screenToWorld({p.x, p.y, kPointerDepth});
}

void CharactereController::onTriggerEnter(eng::SceneObject& other) {
    if (other.compareTag(tags::kRight))
        turn(TrackLayout::kTurnedMin, TrackLayout::kRightMax, -1, object().right(), true);
    if (other.compareTag(tags::kRight1))
        turn(TrackLayout::kTurnedMin, TrackLayout::kRightMax, -1, object().right(), false);
    if (other.compareTag(tags::kLeft)) {
        turn(TrackLayout::kTurnedMin, TrackLayout::kLeftMax, 1, -object().right(), false);
        left = true;
    }
    if (other.compareTag(tags::kStright)) {
        minx = -TrackLayout::kLane;
        maxx = TrackLayout::kLane;
        forward = true;
        left = false;
        direction = object().forward();
    }
    if (other.compareTag(tags::kSpeedUp)) log().info("Yeaaaaah Speeeed");
    if (other.compareTag(tags::kCoin)) {
        log().info("Yeahhh More Money");
        TowerBuilder::instance->coinPickup(other);
    }
}

// Low and high bound z from here on, since forward becomes false; smooth decides whether the body
// rotates toward target.
void CharactereController::turn(float low, float high, float sign, eng::Vec3 heading, bool smooth) {
    minx = low;
    maxx = high;
    // Cancels the drag in progress: steering waits for a new drag.
    curentpos = eng::Vec3::zero();
    offset = eng::Vec3::zero();
    t = sign;
    direction = heading;
    rotate = smooth;
    forward = false;
}

void CharactereController::changeSpped(int value) {
    // The value is added to the current speed, so two calls with 5 before the reset raise 10 to
    // 20.
    speed += static_cast<float>(value);
    invoke("resetSpeed", 2);
}

void CharactereController::resetSpeed() { speed = 12; }

const eng::Operations& CharactereController::operations() const {
    static const eng::Operations ops = eng::Operations()
                                           .add("changeSpped", &CharactereController::changeSpped)
                                           .add("resetSpeed", &CharactereController::resetSpeed);
    return ops;
}

}  // namespace game
