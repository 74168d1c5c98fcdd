#pragma once
#include "engine/Component.h"
#include "engine/Vec3.h"

namespace game {

class CamController;

/// The follow camera's parent: frames the run as the tower grows. It pulls back and up with the
/// rider's height above the track, so the whole column, the rider and the track ahead stay in
/// view and the rider stays near the middle of the screen, clear of the HUD at the top. Once the
/// camera circles at the finish, it lifts the camera clear of whatever solid geometry lies on the
/// circle (the ladder's steps). The camera's own height easing and circling work inside it.
class CameraRig : public eng::Behaviour<CameraRig> {
public:
    /// The rider whose height above the track sets the pull.
    eng::Ref<eng::SceneObject> rider;
    /// The camera controller it carries.
    eng::Ref<CamController> follow;
    /// Backward and upward pull per unit of height the rider gained since the start.
    float backPerUnit = 0.8f;
    float upPerUnit = 1.1f;
    /// Downward tilt per unit of height, so the track ahead shows over the rider, and its limit
    /// (degrees).
    float tiltPerUnit = 1.5f;
    float maxTilt = 30.0f;
    /// How fast the rig follows the pull (1/s).
    float followRate = 4.0f;
    /// Room kept between the circling camera and the top of any solid it passes over.
    float clearance = 1.5f;

    void onStart() override;
    void onAfterFrame() override;

    /// The rig's local position for a rider `gained` units higher than at the start.
    eng::Vec3 pullFor(float gained) const;
    /// The rig's downward tilt (degrees) for a rider `gained` units higher than at the start.
    float tiltFor(float gained) const;

private:
    float height() const;
    float circleTop() const;

    float startHeight_ = 0;
    float framed_ = 0;   // the gained height the framing has caught up with
    float top_ = -1e9f;  // highest solid on the finish circle
    bool circling_ = false;
};

}  // namespace game
