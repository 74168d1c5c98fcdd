#pragma once
#include "engine/Component.h"
#include "engine/Vec3.h"
#include "game/run/TrackLayout.h"

namespace game {

/// The runner: carries the tower and the rider forward, follows the player's drag within the
/// lane, switches heading at turn markers and owns the shared run state.
class CharactereController : public eng::Behaviour<CharactereController> {
public:
    enum class gameState { playing = 0, stop = 1 };

    /// The run state; `playing` (the zero value) until a runner is set up.
    static gameState state;
    static eng::Ref<CharactereController> instance;

    float speed = 10;
    eng::Ref<eng::SceneObject> target;
    eng::Ref<eng::SceneObject> lefttarget;
    bool rotate = false;
    eng::Vec3 direction;
    float t = 1;
    float minx = -TrackLayout::kLane;
    float maxx = TrackLayout::kLane;
    bool forward = true;
    bool left = false;
    eng::Vec3 offset;
    eng::Vec3 curentpos;
    bool isInCollision = false;

    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onTriggerEnter(eng::SceneObject& other) override;

    void changeSpped(int value);
    void resetSpeed();

    const eng::Operations& operations() const override;

private:
    void turnToward(const eng::SceneObject& look);
    void steer();
    eng::Vec3 pointerInWorld() const;
    void turn(float low, float high, float sign, eng::Vec3 heading, bool smooth);
};

}  // namespace game
