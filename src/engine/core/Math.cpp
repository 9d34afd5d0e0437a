/*
 * Angle, saturation and transform helpers; the integer conversions and the sum all end in
 * TruncateToInt, which keeps them in range.
 */
#include "engine/core/Math.h"

namespace Velloran {

float WrapDegrees(float degrees) {
    // -90 becomes 270; the second fmod brings 40 + 360 back to 40.
    return std::fmod(std::fmod(degrees, 360.0f) + 360, 360.0f);
}

int TruncateToInt(double value) {
    using Limits = std::numeric_limits<int>;
    // Clamping lets not-a-number through, and casting that to int is undefined.
    if (std::isnan(value)) return 0;
    return static_cast<int>(std::clamp<double>(value, Limits::min(), Limits::max()));
}

int FloorToInt(double value) {
    return TruncateToInt(std::floor(value));
}

int RoundToInt(double value) {
    return TruncateToInt(std::nearbyint(value));
}

int SaturatingAdd(int a, int b) {
    // A double holds the sum of two ints exactly, so nothing overflows before the clamp.
    return TruncateToInt(static_cast<double>(a) + b);
}

Vec2 Rotated(Vec2 v, float degrees) {
    const float sin = std::sin(Radians(degrees));
    const float cos = std::cos(Radians(degrees));
    return {v.x * cos - v.y * sin, v.x * sin + v.y * cos};
}

Vec2 Transform::Unapply(Vec2 point) const {
    const float determinant = xAxis.x * yAxis.y - xAxis.y * yAxis.x;
    if (determinant == 0) return {0, 0};
    const Vec2 p = point - origin;
    return Vec2{p.x * yAxis.y - p.y * yAxis.x, p.y * xAxis.x - p.x * xAxis.y} / determinant;
}

Rect Transform::Bounds(const Rect& rect) const {
    // Absolute values keep the size positive under rotation: a quarter turn makes 4 by 2 into 2 by
    // 4.
    const Vec2 size{std::abs(xAxis.x * rect.size.x) + std::abs(yAxis.x * rect.size.y),
                    std::abs(xAxis.y * rect.size.x) + std::abs(yAxis.y * rect.size.y)};
    return {Apply(rect.Center()) - size * 0.5f, size};
}

} // namespace Velloran
