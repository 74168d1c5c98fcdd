/*
 * Converts between world points and screen pixels for a perspective camera, and registers the
 * camera with its scene. The two conversions are inverses through camera space, where z is the
 * depth.
 */
#include "Camera.h"

#include <cmath>
#include <numbers>

#include "Engine.h"
#include "Scene.h"

namespace eng {

namespace {
// Dividing by 360 both halves the angle and converts it to radians: 60 degrees gives tan 30°,
// about 0.577.
float tanHalf(float fovDeg) { return std::tan(fovDeg * std::numbers::pi_v<float> / 360.0f); }
}  // namespace

void Camera::onCreate() { scene().cameraCreated(*this); }
void Camera::onDestroy() { scene().cameraDestroyed(*this); }

Vec2 Camera::screenSize() const { return engine().screenSize(); }

Vec3 Camera::worldToScreen(Vec3 world) const {
    Vec2 s = screenSize();
    Vec3 v = object().rotation().inverse() * (world - object().position());
    float th = tanHalf(fieldOfView);
    float aspect = s.x / s.y;
    // Avoids dividing by zero at the camera's plane. The returned depth stays unclamped, so a
    // negative z tells callers the point is behind the camera.
    float z = std::fabs(v.z) < 1e-6f ? 1e-6f : v.z;
    float nx = v.x / (z * th * aspect), ny = v.y / (z * th);
    return {(nx + 1) * 0.5f * s.x, (ny + 1) * 0.5f * s.y, v.z};
}

Vec3 Camera::screenToWorld(Vec3 screen) const {
    Vec2 s = screenSize();
    float th = tanHalf(fieldOfView);
    float aspect = s.x / s.y;
    float nx = screen.x / s.x * 2 - 1, ny = screen.y / s.y * 2 - 1;
    Vec3 v{nx * th * aspect * screen.z, ny * th * screen.z, screen.z};
    return object().position() + object().rotation() * v;
}

}  // namespace eng
