#pragma once
#include "Vec3.h"

namespace eng {

/// A rotation. Euler angles are in degrees and apply about z, then x, then y.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quat identity() { return {}; }
    static Quat angleAxis(float degrees, Vec3 axis);
    static Quat euler(Vec3 degrees);
    static Quat euler(float x, float y, float z) { return euler(Vec3{x, y, z}); }
    /// The rotation whose forward axis points along `forward` with its up axis near `up`.
    static Quat lookRotation(Vec3 forward, Vec3 up = Vec3::up());
    /// Normalised linear interpolation along the shorter arc; t is clamped to 0..1.
    static Quat lerp(Quat a, Quat b, float t);
    static Quat slerp(Quat a, Quat b, float t);
    static float angle(Quat a, Quat b);

    // Inline: transforms use them for every object that moves, every frame.
    Quat operator*(Quat o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    Vec3 operator*(Vec3 v) const {
        Vec3 u{x, y, z};
        Vec3 t = u.cross(v) * 2.0f;
        return v + t * w + u.cross(t);
    }
    Quat inverse() const { return {-x, -y, -z, w}; }
    Quat normalized() const;
    float dot(Quat o) const { return x * o.x + y * o.y + z * o.z + w * o.w; }
    /// Euler angles in degrees, each in 0..360.
    Vec3 eulerAngles() const;
    bool approx(Quat o, float eps = 1e-4f) const;
};

}  // namespace eng
