#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

#include <glm/ext/vector_float2.hpp>
#include <glm/ext/vector_int2.hpp>

namespace Velloran {

using Vec2 = glm::vec2;
using Int2 = glm::ivec2;

inline constexpr float Pi = std::numbers::pi_v<float>;

constexpr float Radians(float degrees) {
    return degrees * (Pi / 180);
}

constexpr float Degrees(float radians) {
    return radians * (180 / Pi);
}

/// Not-a-number counts as 0, so that a damaged setting cannot spread.
constexpr float Clamp01(float value) {
    return value > 0 ? std::min(value, 1.0f) : 0;
}

/// Not clamped: a `t` outside 0..1 overshoots.
template <class T>
constexpr T Lerp(const T& from, const T& to, float t) {
    return from + (to - from) * t;
}

inline float MoveTowards(float from, float to, float maxStep) {
    return std::abs(to - from) <= maxStep ? to : from + std::copysign(maxStep, to - from);
}

/// Equal to within a millionth of the larger magnitude.
inline bool Approximately(float a, float b) {
    const float tolerance = 1e-6f * std::max(std::abs(a), std::abs(b));
    return std::abs(a - b) < std::max(tolerance, 8 * std::numeric_limits<float>::denorm_min());
}

/// The same direction as an angle from 0 up to, but not including, 360.
float WrapDegrees(float degrees);

/// Conversions and sums that stop at the ends of the 32-bit range. Not-a-number gives 0.
int TruncateToInt(double value);
int FloorToInt(double value);
/// Halves go to the even neighbour.
int RoundToInt(double value);
int SaturatingAdd(int a, int b);

inline float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

inline float Length(Vec2 v) {
    return std::sqrt(Dot(v, v));
}

inline float Distance(Vec2 a, Vec2 b) {
    return Length(a - b);
}

/// A vector too short to have a direction gives zero.
inline Vec2 Normalized(Vec2 v) {
    const float length = Length(v);
    return length > 1e-5f ? v / length : Vec2{0, 0};
}

/// Turned counter-clockwise.
Vec2 Rotated(Vec2 v, float degrees);

struct Rect {
    Vec2 min{0, 0};
    Vec2 size{0, 0};

    Vec2 Max() const { return min + size; }
    Vec2 Center() const { return min + size * 0.5f; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x < Max().x && p.y < Max().y; }
    bool operator==(const Rect&) const = default;
};

/// Scale, rotation and position in one: where a space's axes and origin lie in the space around it.
struct Transform {
    Vec2 xAxis{1, 0};
    Vec2 yAxis{0, 1};
    Vec2 origin{0, 0};

    Vec2 ApplyToVector(Vec2 v) const { return xAxis * v.x + yAxis * v.y; }
    Vec2 Apply(Vec2 point) const { return ApplyToVector(point) + origin; }
    /// The point that `Apply` would take to `point`; zero in a space that is scaled to nothing.
    Vec2 Unapply(Vec2 point) const;
    /// The smallest upright rectangle around the transformed one.
    Rect Bounds(const Rect& rect) const;

    Transform operator*(const Transform& inner) const {
        return {ApplyToVector(inner.xAxis), ApplyToVector(inner.yAxis), Apply(inner.origin)};
    }
    bool operator==(const Transform&) const = default;
};

/// Channels run from 0 to 1 and are clamped only when drawn. Alpha is not premultiplied.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    static constexpr Color Hex(std::uint32_t rgb, float alpha = 1) {
        const auto channel = [rgb](int shift) { return static_cast<float>((rgb >> shift) & 0xFF) / 255; };
        return {channel(16), channel(8), channel(0), alpha};
    }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
    bool operator==(const Color&) const = default;
};

namespace Colors {
inline constexpr Color White{1, 1, 1, 1};
inline constexpr Color Black{0, 0, 0, 1};
inline constexpr Color Clear{0, 0, 0, 0};
inline constexpr Color Yellow{1, 235.0f / 255, 4.0f / 255, 1};
} // namespace Colors

} // namespace Velloran
