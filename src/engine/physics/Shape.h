#pragma once

#include <optional>

#include "engine/core/Math.h"

namespace Velloran {

/// A collider as it lies in the world: all within `radius` of a box. A circle has no box, and a box no radius.
struct Shape {
    /// Beyond this a float is too coarse to tell a touch from a miss.
    static constexpr float WorldLimit = 10'000;

    struct Hit {
        float distance = 0;
        /// Of the surface that was hit, pointing out.
        Vec2 normal{0, 0};
    };

    Vec2 center{0, 0};
    float radius = 0;
    Vec2 halfSize{0, 0};
    /// The direction of the box's width.
    Vec2 axis{1, 0};

    bool IsCircle() const { return halfSize.x == 0 && halfSize.y == 0; }
    /// False for numbers that are too large, or no numbers at all. Such a shape touches nothing.
    bool IsSound() const;
    Rect Bounds() const;
    /// The radius of the smallest circle around the shape.
    float OuterRadius() const { return radius + Length(halfSize); }

    /// From the surface; zero or less for a point inside.
    float DistanceTo(Vec2 point) const;
    /// Where a circle that moves along the unit vector `direction` first touches the shape. One that overlaps it from
    /// the start hits at distance 0.
    std::optional<Hit> Cast(Vec2 origin, float castRadius, Vec2 direction, float maxDistance) const;
};

} // namespace Velloran
