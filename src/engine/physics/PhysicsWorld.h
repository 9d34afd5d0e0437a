#pragma once

#include <cstdint>
#include <tuple>
#include <vector>

#include "engine/core/Service.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Solver.h"

namespace Velloran {

struct CastHit {
    Collider* collider = nullptr;
    /// Of the circle that was cast, as it touches.
    Vec2 center{0, 0};
    /// Of the collider's surface, pointing out.
    Vec2 normal{0, 0};
    float distance = 0;
};

/// Moves the bodies in fixed steps, tells the components of both nodes what began to touch, and answers queries.
///
/// A touch needs a dynamic body on one side, and two dynamic triggers ignore each other. During a handler the bodies
/// are where they touched. One that the handler stops, steers or moves gives up the rest of that step, with any later
/// touches in it; any other flies on.
class PhysicsWorld : public Service<PhysicsWorld> {
public:
    static constexpr float StepTime = 0.02f;
    static constexpr Vec2 Gravity{0, -9.81f};

    // Queries see the nodes where they are now, triggers included, and replace what the vector held. Overlaps and
    // equally distant hits come in the order the colliders were enabled. The pointers last until the frame ends.

    /// Every collider in the circle's way, nearest first; one that it overlaps from the start is at distance 0.
    static void CircleCast(Vec2 origin, float radius, Vec2 direction, float distance, std::vector<CastHit>& hits,
                           LayerMask mask = LayerMask::All());
    static void OverlapCircle(Vec2 center, float radius, std::vector<Collider*>& found,
                              LayerMask mask = LayerMask::All());
    static void OverlapPoint(Vec2 point, std::vector<Collider*>& found, LayerMask mask = LayerMask::All());

    // ---- For the app

    /// Runs the steps that are due after that much more scaled time, and places the moving nodes for drawing.
    void Advance(float seconds);

private:
    friend class Body;
    friend class Collider;

    /// Two colliders' serials, the lower first, and whether they met as a trigger.
    using Pair = std::tuple<std::uint64_t, std::uint64_t, bool>;

    void Add(Body& body) { bodies.push_back(&body); }
    void Remove(Body& body) { std::erase(bodies, &body); }
    void Add(Collider& collider);
    void Remove(Collider& collider) { std::erase(colliders, &collider); }

    void Step();
    void PlaceMovers(float fractionOfStep);
    void SortPieces();
    void Bounce();
    void GatherObstaclesNear(const Piece& piece);
    void FindTriggerTouches();
    void SweepForTriggers(const Piece& piece, const std::vector<Piece>& others);
    void DeliverTouches();
    static bool StillStands(const Touch& touch);
    static void Deliver(const Touch& touch);
    static void Tell(const Collider& collider, Collider& other, bool isTrigger);

    std::vector<Body*> bodies;
    std::vector<Collider*> colliders;
    std::uint64_t nextSerial = 0;
    /// Scaled time that no step has covered yet.
    double backlog = 0;
    /// What touched in the previous step, sorted.
    std::vector<Pair> touchedBefore;
    Solver solver;

    // One step's workings, kept for their memory.
    /// Solid and trigger colliders on dynamic bodies, and all the others.
    std::vector<Piece> flying;
    std::vector<Piece> ghosts;
    std::vector<Piece> standing;
    std::vector<const Piece*> obstacles;
    std::vector<Touch> touches;
    std::vector<Pair> touchedNow;
};

} // namespace Velloran
