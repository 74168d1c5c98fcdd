#pragma once
#include <cmath>
#include <iosfwd>
#include <string>
#include <string_view>

namespace eng {

/// A short text held in place, without the heap (a vector's debug form is logged every frame
/// in places); it reads as a string view or converts to a string.
class ShortText {
public:
    std::string_view view() const { return {text_, size_}; }
    operator std::string_view() const { return view(); }
    operator std::string() const { return std::string(view()); }
    bool operator==(std::string_view other) const { return view() == other; }
    friend std::ostream& operator<<(std::ostream& out, const ShortText& t);

private:
    friend struct Vec3;
    char text_[144] = {};  // room for three of the widest floats
    std::size_t size_ = 0;
};

/// A point or direction in world space: x right, y up, z forward (left-handed).
struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vec3 zero() { return {0, 0, 0}; }
    static constexpr Vec3 one() { return {1, 1, 1}; }
    static constexpr Vec3 up() { return {0, 1, 0}; }
    static constexpr Vec3 right() { return {1, 0, 0}; }
    static constexpr Vec3 forward() { return {0, 0, 1}; }

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    Vec3& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vec3&) const = default;

    constexpr float dot(Vec3 o) const { return x * o.x + y * o.y + z * o.z; }
    constexpr Vec3 cross(Vec3 o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
    constexpr Vec3 scaled(Vec3 o) const { return {x * o.x, y * o.y, z * o.z}; }
    float length() const { return std::sqrt(dot(*this)); }
    constexpr float lengthSquared() const { return dot(*this); }
    Vec3 normalized() const {
        float len = length();
        return len > 1e-6f ? *this / len : zero();
    }

    static Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    /// Moves from `from` toward `to` by at most `maxStep`, never past it.
    static Vec3 moveTowards(Vec3 from, Vec3 to, float maxStep) {
        Vec3 d = to - from;
        float len = d.length();
        if (len <= maxStep || len < 1e-9f) return to;
        return from + d / len * maxStep;
    }
    static float distance(Vec3 a, Vec3 b) { return (a - b).length(); }

    /// Text form "(x, y, z)" with two decimals, as debug lines show vectors.
    ShortText str() const;
};

inline constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

}  // namespace eng
