#pragma once
#include "Component.h"
#include "Vec2.h"
#include "Vec3.h"

namespace eng {

/// A perspective camera looking along its object's forward axis. The main camera is the
/// first active one tagged "MainCamera" (or else the first active camera).
class Camera : public Behaviour<Camera> {
public:
    float fieldOfView = 60.0f;  ///< vertical, degrees
    float nearPlane = 0.3f;
    float farPlane = 1000.0f;

    /// Screen point in pixels (x right, y up from the bottom left) and depth in front of the camera.
    Vec3 worldToScreen(Vec3 world) const;
    /// The world point seen at screen pixel (x, y) at `screen.z` units in front of the camera.
    Vec3 screenToWorld(Vec3 screen) const;
    Vec2 screenSize() const;

    // The scene keeps a list of its cameras, so finding the main one needs no search.
    void onCreate() override;
    void onDestroy() override;
};

}  // namespace eng
