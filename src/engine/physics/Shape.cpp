/*
 * Measures distances to rounded, turned boxes and sweeps circles against them, a circle being a
 * box of no size. Points are first turned into the box's own axes. `Cast` settles far misses and
 * overlaps by `DistanceTo`, and only then sends a ray, because the ray helpers count on a start
 * outside the shape.
 */
#include "engine/physics/Shape.h"

namespace Velloran {
namespace {

using Hit = Shape::Hit;

// Needs a unit `axis`, or lengths change. With axis (0, 1), the vector (0, 3) becomes (3, 0).
Vec2 IntoAxes(Vec2 v, Vec2 axis) {
    return {Dot(v, axis), axis.x * v.y - axis.y * v.x};
}

Vec2 OutOfAxes(Vec2 v, Vec2 axis) {
    return IntoAxes(v, {axis.x, -axis.y});
}

/// From the nearest point of a centred box to `point`.
Vec2 BeyondBox(Vec2 point, Vec2 half) {
    return point - Vec2{std::clamp(point.x, -half.x, half.x), std::clamp(point.y, -half.y, half.y)};
}

/// A ray that starts outside a circle, at `start` from its centre.
std::optional<Hit> RayToCircle(Vec2 start, Vec2 direction, float radius) {
    const float toNearest = -Dot(start, direction);
    const Vec2 nearest = start + direction * toNearest;
    const float halfChordSquared = radius * radius - Dot(nearest, nearest);
    if (toNearest <= 0 || halfChordSquared < 0) return std::nullopt;
    // From (-5, 0) along (1, 0) at radius 2, this is 5 - 2 = 3. The clamp keeps a touching start
    // from hitting behind itself.
    const float distance = std::max(toNearest - std::sqrt(halfChordSquared), 0.0f);
    return Hit{distance, Normalized(start + direction * distance)};
}

/// A ray against the side of a centred box that faces it along one axis, moved out by `margin`.
std::optional<Hit> RayToSide(Vec2 start, Vec2 direction, Vec2 half, float margin, int across) {
    if (direction[across] == 0) return std::nullopt;
    Vec2 normal{0, 0};
    normal[across] = direction[across] > 0 ? -1 : 1;
    const float height = Dot(start, normal) - half[across];
    // Rounding can leave a start that just touches a hair inside the margin.
    const float distance = std::max(height - margin, 0.0f) / std::abs(direction[across]);
    const int along = 1 - across;
    // A start behind this side cannot enter through it, and a ray that passes beyond its ends is
    // left to the corner circles.
    if (height < 0 || std::abs(start[along] + direction[along] * distance) > half[along]) return std::nullopt;
    return Hit{distance, normal};
}

// The outline is the sides moved out by `margin`, joined by circles round the corners; the nearest
// hit is where the ray enters.
std::optional<Hit> RayToRoundedBox(Vec2 start, Vec2 direction, Vec2 half, float margin) {
    std::optional<Hit> first;
    const auto consider = [&first](std::optional<Hit> hit) {
        if (hit && (!first || hit->distance < first->distance)) first = hit;
    };
    for (const int across : {0, 1}) consider(RayToSide(start, direction, half, margin, across));
    for (const Vec2 corner : {half, -half, Vec2{half.x, -half.y}, Vec2{-half.x, half.y}}) {
        consider(RayToCircle(start - corner, direction, margin));
    }
    return first;
}

} // namespace

bool Shape::IsSound() const {
    // A NaN in any term carries into the sum and fails the comparison below.
    const float extent = std::abs(center.x) + std::abs(center.y) + radius + halfSize.x + halfSize.y;
    return extent < WorldLimit && std::isfinite(axis.x);
}

Rect Shape::Bounds() const {
    const Transform toWorld{axis, {-axis.y, axis.x}, center};
    const Rect box = toWorld.Bounds({-halfSize, halfSize * 2.0f});
    return {box.min - radius, box.size + 2 * radius};
}

float Shape::DistanceTo(Vec2 point) const {
    if (IsCircle()) return Distance(point, center) - radius;
    return Length(BeyondBox(IntoAxes(point - center, axis), halfSize)) - radius;
}

std::optional<Hit> Shape::Cast(Vec2 origin, float castRadius, Vec2 direction, float maxDistance) const {
    const float gap = DistanceTo(origin) - castRadius;
    // No path is shorter than the straight gap. Written negated, so that a NaN gap is a miss too.
    if (!(gap <= maxDistance)) return std::nullopt;
    const Vec2 start = IntoAxes(origin - center, axis);
    if (gap <= 0) {
        // For a circle this points from its centre. Zero means there is no way out to prefer, so
        // the normal faces back along the cast.
        const Vec2 outward = Normalized(BeyondBox(start, halfSize));
        return Hit{0, outward == Vec2{0, 0} ? -direction : OutOfAxes(outward, axis)};
    }
    const Vec2 heading = IntoAxes(direction, axis);
    // Growing the shape by the cast radius lets the moving circle be treated as a point.
    const float margin = radius + castRadius;
    const auto hit =
        IsCircle() ? RayToCircle(start, heading, margin) : RayToRoundedBox(start, heading, halfSize, margin);
    // A slanting path can be longer than the gap tested above, so the reach is checked again.
    if (!hit || !(hit->distance <= maxDistance)) return std::nullopt;
    return Hit{hit->distance, OutOfAxes(hit->normal, axis)};
}

} // namespace Velloran
