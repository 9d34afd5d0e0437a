/*
 * Predicts where a shot will go, as one straight stretch or two joined by a bounce off a wall.
 * `RefreshAimPath` decides whether the aim or board has moved enough to cast again, and
 * `UpdateAimPath` stores the stretches. `GetPathPoint` and `GetPerpAt` then turn a share of the
 * stored path into a point and a sideways direction for drawing.
 */
#include "board/grid/Bubble.h"
#include "board/grid/GridManager.h"
#include "board/launcher/Shooter.h"
#include "engine/physics/Collider.h"

namespace Velloran::Fizzlark {
namespace {

/// How far the aim's unit vector moves before the path is predicted again.
constexpr float RecastDistance = 0.005f;

constexpr float RadiusWithoutGrid = 0.204f;

// The second cast starts this far along, clear of the wall that ended the first.
constexpr float ClearancePerRadius = 0.2f;
constexpr float LeastClearance = 0.02f;

/// The stretch to either side of a point, as a share of the path, that gives the path's heading there.
constexpr float HeadingSpan = 0.02f;

} // namespace

void Shooter::RefreshAimPath() {
    const auto* grid = GridManager::Instance();
    const Vec2 boardAt = grid && grid->gridRoot ? grid->gridRoot->Position() : Vec2{0, 0};
    // The aim is compared with that of the last cast, not of the last frame, so a slow drift adds
    // up and is caught. For unit vectors 0.005 is about 0.3 degrees. A moving board also forces a
    // cast, since its bubbles move under a still aim.
    if (Distance(smoothedAimDir, lastRaycastDir) <= RecastDistance && boardAt == lastRaycastBoardAt) return;
    lastRaycastDir = smoothedAimDir;
    lastRaycastBoardAt = boardAt;
    UpdateAimPath(smoothedAimDir);
}

void Shooter::UpdateAimPath(Vec2 dir) {
    const float radius = GetShotBubbleRadius();
    const LayerMask mask = wallLayers | GetResolvedCeilingMask() | GetResolvedBubbleMask();
    pathSegA_start = shootPoint ? shootPoint->Position() : GetNode().Position();

    const CastHit hit = GetAimHit(pathSegA_start, radius, dir, trailMaxDistance, mask);
    // Without a bounce the second stretch has no length, and its end still marks the landing
    // point.
    pathSegA_end = pathSegB_end = hit.center;
    hasBounce = hit.collider && wallLayers.Contains(hit.collider->GetNode().Layer());
    if (!hasBounce) return;

    // A direction of (0.6, 0.8) against a wall with normal (-1, 0) has a dot product of -0.6 and
    // leaves as (-0.6, 0.8).
    const Vec2 mirrored = dir - 2 * Dot(dir, hit.normal) * hit.normal;
    // A radius of 0.204 gives a gap of about 0.041; below a radius of 0.1 the floor of 0.02 takes
    // over.
    const Vec2 start = hit.center + mirrored * std::max(ClearancePerRadius * radius, LeastClearance);
    // Any hit ends this stretch, even another wall, so at most one bounce is shown.
    pathSegB_end = GetAimHit(start, radius, mirrored, trailMaxDistance, mask).center;
}

float Shooter::GetShotBubbleRadius() const {
    if (const Collider* collider = currentBubble ? currentBubble->Get<Collider>() : nullptr) {
        const Vec2 size = collider->Bounds().size;
        return std::max(size.x, size.y) / 2;
    }
    // Used while no bubble is loaded or the loaded one has no collider.
    const auto* grid = GridManager::Instance();
    return collisionForgiveness * (grid ? grid->bubbleSize / 2 : RadiusWithoutGrid);
}

LayerMask Shooter::GetResolvedBubbleMask() const {
    if (!bubbleLayers.IsEmpty()) return bubbleLayers;
    const LayerMask gameplay = LayerMask::Of({"Gameplay"});
    return gameplay.IsEmpty() ? LayerMask::Of({"Bubble"}) : gameplay;
}

LayerMask Shooter::GetResolvedCeilingMask() const {
    return ceilingLayers.IsEmpty() ? LayerMask::Of({"Ceiling"}) : ceilingLayers;
}

bool Shooter::ShouldIgnoreAimHit(const Collider& collider) const {
    const Node& struck = collider.GetNode();
    // Only a bubble of the board stops a shot: not one that waits here, is in flight or is falling.
    const Bubble* bubble = struck.GetInParents<Bubble>();
    return (bubble && !bubble->IsOnBoard()) || struck.IsUnder(GetNode());
}

// Returns the first hit that is not ignored, so it relies on the cast listing hits from near to
// far. The shared `castHits` buffer is refilled by each call, and the hit is returned as a copy.
// With nothing struck the collider is empty, which `UpdateAimPath` reads as no bounce.
CastHit Shooter::GetAimHit(Vec2 origin, float radius, Vec2 direction, float distance, LayerMask mask) {
    PhysicsWorld::CircleCast(origin, radius, direction, distance, castHits, mask);
    for (const CastHit& hit : castHits) {
        if (!ShouldIgnoreAimHit(*hit.collider)) return hit;
    }
    return {.center = origin + direction * distance, .distance = distance};
}

// `totalLen` must be above 0. With stretches of 3 and 1 the split is 0.75: a share of 0.5 lies two
// thirds along the first, and 0.875 lies halfway along the second.
Vec2 Shooter::GetPathPoint(float frac, float totalLen) const {
    constexpr float LeastShare = 0.001f;
    const float split = hasBounce ? Distance(pathSegA_start, pathSegA_end) / totalLen : 1;
    if (frac <= split) return Lerp(pathSegA_start, pathSegA_end, Clamp01(frac / split));
    return Lerp(pathSegA_end, pathSegB_end, Clamp01((frac - split) / std::max(1 - split, LeastShare)));
}

// Takes the heading from a point just behind to one just ahead, so around a bounce it blends both
// directions and the beads turn gradually. The result points left of the heading: going up (0, 1)
// gives (-1, 0).
Vec2 Shooter::GetPerpAt(float frac, float totalLen) const {
    constexpr float LeastLength = 0.0001f;
    const Vec2 heading = GetPathPoint(std::min(frac + HeadingSpan, 1.0f), totalLen) -
                         GetPathPoint(std::max(frac - HeadingSpan, 0.0f), totalLen);
    const float length = Length(heading);
    return length < LeastLength ? Vec2{1, 0} : Vec2{-heading.y, heading.x} / length;
}

} // namespace Velloran::Fizzlark
