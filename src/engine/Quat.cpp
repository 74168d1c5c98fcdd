/*
 * Builds, blends and takes apart unit quaternions, with degrees at the interface and radians
 * inside. euler() multiplies three angleAxis() turns and eulerAngles() undoes that same order, so
 * the two must change together. Since q and -q are the same rotation, the blends and comparisons
 * here each deal with the sign of the dot product.
 */
#include "Quat.h"

#include <algorithm>
#include <numbers>

namespace eng {

namespace {
constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;

// fmod keeps the sign, so -90 becomes 270. Values within 1e-4 of 360 snap to 0, which keeps the
// result below 360 despite rounding.
float wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    if (r >= 360.0f - 1e-4f) r = 0;
    return r;
}
}  // namespace

Quat Quat::angleAxis(float degrees, Vec3 axis) {
    Vec3 a = axis.normalized();
    // A quaternion holds half the angle: 90 degrees about y gives roughly (0, 0.707, 0, 0.707).
    float h = degrees * kDeg * 0.5f;
    float s = std::sin(h);
    return {a.x * s, a.y * s, a.z * s, std::cos(h)};
}

Quat Quat::euler(Vec3 d) {
    // z first, then x, then y: q = qy * qx * qz.
    return angleAxis(d.y, Vec3::up()) * angleAxis(d.x, Vec3::right()) * angleAxis(d.z, Vec3::forward());
}

Quat Quat::normalized() const {
    float len = std::sqrt(dot(*this));
    if (len < 1e-9f) return identity();
    return {x / len, y / len, z / len, w / len};
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.normalized();
    if (f.lengthSquared() < 1e-12f) return identity();
    Vec3 r = up.cross(f).normalized();
    if (r.lengthSquared() < 1e-12f) r = Vec3::right();  // looking straight up or down
    Vec3 u = f.cross(r);
    // Rotation matrix with columns r, u, f.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quat q;
    // Each branch solves first for a component that is not near zero, because the others are
    // divided by s, four times that component. A half turn about y has trace -1 and takes the m11
    // branch with s = 4, y = 1, w = 0.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

Quat Quat::lerp(Quat a, Quat b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Negating b keeps its rotation but puts it on a's side, so the blend takes the shorter arc.
    if (a.dot(b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .normalized();
}

Quat Quat::slerp(Quat a, Quat b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    float d = a.dot(b);
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Below about 3.6 degrees of rotation sin(theta) nears zero, and the division would be
    // unstable.
    if (d > 0.9995f) return lerp(a, b, t);
    float theta = std::acos(d);
    float sa = std::sin((1 - t) * theta) / std::sin(theta);
    float sb = std::sin(t * theta) / std::sin(theta);
    return Quat{a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb}.normalized();
}

float Quat::angle(Quat a, Quat b) {
    // Rounding can push the dot above 1, where acos gives NaN.
    float d = std::min(std::fabs(a.dot(b)), 1.0f);
    return 2.0f * std::acos(d) / kDeg;
}

Vec3 Quat::eulerAngles() const {
    // Inverse of q = qy * qx * qz.
    float sinX = 2.0f * (w * x - y * z);
    sinX = std::clamp(sinX, -1.0f, 1.0f);
    float ex, ey, ez;
    // Near the poles y and z turn about the same axis, so z is set to 0 and y carries both: y - z
    // at +90, y + z at -90.
    if (std::fabs(sinX) > 0.9999f) {
        ex = std::copysign(90.0f, sinX);
        ey = std::atan2(2.0f * (w * y - x * z), 1.0f - 2.0f * (y * y + z * z)) / kDeg;
        ez = 0;
    } else {
        ex = std::asin(sinX) / kDeg;
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) / kDeg;
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) / kDeg;
    }
    return {wrap360(ex), wrap360(ey), wrap360(ez)};
}

// Expects unit quaternions. The default eps accepts a difference of about 1.6 degrees.
bool Quat::approx(Quat o, float eps) const { return std::fabs(std::fabs(dot(o)) - 1.0f) < eps; }

}  // namespace eng
