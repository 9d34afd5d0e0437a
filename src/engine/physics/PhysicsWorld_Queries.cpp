/*
 * Answers circle casts and overlap tests by walking the world's colliders, filtering them by layer
 * and soundness before measuring.
 */
#include "engine/core/Node.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

// Queries read the nodes themselves. Keeping an index up to date would take the same walk over all the colliders.

namespace Velloran {

void PhysicsWorld::CircleCast(Vec2 origin, float radius, Vec2 direction, float distance, std::vector<CastHit>& hits,
                              LayerMask mask) {
    hits.clear();
    direction = Normalized(direction);
    // The sum is finite only when both parts are, so one test stops NaN and infinity alike.
    if (!std::isfinite(direction.x + direction.y)) return;
    for (Collider* collider : Get().colliders) {
        if (!mask.Contains(collider->GetNode().Layer())) continue;
        const Shape shape = collider->WorldShape();
        if (!shape.IsSound()) continue;
        if (const auto hit = shape.Cast(origin, radius, direction, distance)) {
            // The point is the circle's centre at the touch: radius 1 from (0, 0) towards a wall
            // at x = 5 gives (4, 0).
            hits.push_back({collider, origin + direction * hit->distance, hit->normal, hit->distance});
        }
    }
    // Ties in distance are settled by serial, not by list order.
    std::ranges::sort(hits, {}, [](const CastHit& hit) { return std::pair(hit.distance, hit.collider->serial); });
}

void PhysicsWorld::OverlapCircle(Vec2 center, float radius, std::vector<Collider*>& found, LayerMask mask) {
    found.clear();
    for (Collider* collider : Get().colliders) {
        if (!mask.Contains(collider->GetNode().Layer())) continue;
        const Shape shape = collider->WorldShape();
        if (shape.IsSound() && shape.DistanceTo(center) <= radius) found.push_back(collider);
    }
}

void PhysicsWorld::OverlapPoint(Vec2 point, std::vector<Collider*>& found, LayerMask mask) {
    // Radius 0 still finds a shape whose edge runs through the point, as touching counts.
    OverlapCircle(point, 0, found, mask);
}

} // namespace Velloran
