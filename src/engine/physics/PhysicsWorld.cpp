#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Stage.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"

namespace Velloran {
namespace {

/// The most time, in seconds, that one frame catches up on, whatever the time scale.
constexpr double MaxBacklog = 2;

// Pairs grow with the square of a heap, so these keep an absurd scene from stalling the game.
/// Any further solid bodies fly through everything.
constexpr std::size_t MaxBouncing = 128;
/// How many neighbours one collider can meet in a step. Those without a body, such as walls, go first.
constexpr std::ptrdiff_t MaxCrowd = 48;

/// Covers the solver's skins, and the push that it gives to what overlaps.
constexpr float ReachMargin = 0.1f;

} // namespace

void PhysicsWorld::Add(Collider& collider) {
    collider.serial = nextSerial++;
    colliders.push_back(&collider);
}

void PhysicsWorld::Advance(float seconds) {
    if (!(seconds > 0)) return;
    backlog = std::min(backlog + seconds, MaxBacklog);
    for (; backlog >= StepTime; backlog -= StepTime) Step();
    PlaceMovers(static_cast<float>(backlog / StepTime));
    // Nothing but the game changes a spin, so it needs no steps.
    for (Body* body : bodies) body->Spin(seconds);
}

void PhysicsWorld::PlaceMovers(float fractionOfStep) {
    for (Body* body : bodies) {
        if (body->KeepsCourse()) body->PlaceAt(body->course.travel * fractionOfStep);
    }
}

void PhysicsWorld::Step() {
    PlaceMovers(1);
    Stage::Get().RunPhase(Phase::PhysicsStep);

    bool anyMoves = false;
    for (Body* body : bodies) {
        body->BeginStep(Gravity, StepTime);
        anyMoves |= body->onCourse;
    }
    touches.clear();
    if (anyMoves) {
        SortPieces();
        Bounce();
        FindTriggerTouches();
    }
    DeliverTouches();
}

void PhysicsWorld::SortPieces() {
    flying.clear();
    ghosts.clear();
    standing.clear();
    for (Collider* collider : colliders) {
        const Shape shape = collider->WorldShape();
        if (!shape.IsSound()) continue;
        Body* body = collider->body;
        if (!body || !body->onCourse) {
            standing.push_back({collider, nullptr, shape});
            continue;
        }
        auto& moving = collider->isTrigger ? ghosts : flying;
        auto& kind = body->type == BodyType::Kinematic ? standing : moving;
        kind.push_back({collider, body, shape, body->velocity, body->course.travel});
    }
    if (flying.size() > MaxBouncing) flying.resize(MaxBouncing);
}

void PhysicsWorld::Bounce() {
    if (flying.empty()) return;
    obstacles.clear();
    for (const Piece& piece : flying) GatherObstaclesNear(piece);
    std::ranges::sort(obstacles);
    obstacles.erase(std::ranges::unique(obstacles).begin(), obstacles.end());

    solver.Step(flying, obstacles, StepTime, touches);
    for (const Piece& piece : flying) piece.body->Deflect(piece.travel, piece.velocity);
    // A trigger goes where the solid colliders of its body went.
    for (Piece& piece : ghosts) piece.travel = piece.body->course.travel;
}

void PhysicsWorld::GatherObstaclesNear(const Piece& piece) {
    const auto gapTo = [&piece](const Piece& other) {
        return other.shape.DistanceTo(piece.shape.center) - Length(other.travel);
    };
    // A bounce can send it any way, and one off another body can speed it up.
    const float reach = piece.shape.OuterRadius() + 2 * Length(piece.travel) + ReachMargin;
    const std::ptrdiff_t start = std::ssize(obstacles);
    for (const Piece& other : standing) {
        if (!other.collider->isTrigger && gapTo(other) <= reach) obstacles.push_back(&other);
    }
    if (std::ssize(obstacles) - start <= MaxCrowd) return;
    const auto urgency = [&](const Piece* other) { return std::pair(other->collider->body != nullptr, gapTo(*other)); };
    const auto near = obstacles.begin() + start;
    std::ranges::nth_element(near, near + MaxCrowd, obstacles.end(), {}, urgency);
    obstacles.erase(near + MaxCrowd, obstacles.end());
}

// Box2D only looks at its sensors between steps, which would let a fast body skip a thin one.
void PhysicsWorld::FindTriggerTouches() {
    const std::ptrdiff_t start = std::ssize(touches);
    for (const Piece& piece : flying) SweepForTriggers(piece, standing);
    for (const Piece& piece : ghosts) {
        SweepForTriggers(piece, standing);
        SweepForTriggers(piece, flying);
    }
    std::ranges::sort(touches.begin() + start, touches.end(), {}, [](const Touch& touch) {
        return std::tuple(touch.first->collider->serial, Length(touch.firstTravel), touch.second->collider->serial);
    });
}

/// A moving box is swept as the circle around it.
void PhysicsWorld::SweepForTriggers(const Piece& piece, const std::vector<Piece>& others) {
    const float radius = piece.shape.OuterRadius();
    const float reach = radius + Length(piece.travel);
    std::ptrdiff_t crowd = 0;
    for (const Piece& other : others) {
        if (crowd >= MaxCrowd && other.collider->body) continue;
        if (!other.body && other.shape.DistanceTo(piece.shape.center) > reach) continue;
        if (other.body == piece.body || !(piece.collider->isTrigger || other.collider->isTrigger)) continue;
        const Vec2 closing = piece.travel - other.travel;
        const float length = Length(closing);
        const auto hit = other.shape.Cast(piece.shape.center, radius, Normalized(closing), length);
        if (!hit) continue;
        const float fraction = length > 0 ? hit->distance / length : 0;
        touches.push_back({&piece, &other, piece.travel * fraction, other.travel * fraction, true});
        ++crowd;
    }
}

void PhysicsWorld::DeliverTouches() {
    touchedNow.clear();
    for (const Touch& touch : touches) {
        const auto [low, high] = std::minmax(touch.first->collider->serial, touch.second->collider->serial);
        const Pair pair{low, high, touch.isTrigger};
        if (std::ranges::binary_search(touchedBefore, pair)) {
            touchedNow.push_back(pair);
        } else if (StillStands(touch)) {
            touchedNow.push_back(pair);
            Deliver(touch);
        }
    }
    std::ranges::sort(touchedNow);
    touchedBefore.swap(touchedNow);
}

/// Whether earlier handlers have left the touch as the step found it.
bool PhysicsWorld::StillStands(const Touch& touch) {
    const auto isUnchanged = [](const Piece& piece) {
        return piece.collider->IsLive() && (!piece.body || piece.body->KeepsCourseAndVelocity());
    };
    const bool isTrigger = touch.first->collider->isTrigger || touch.second->collider->isTrigger;
    return isTrigger == touch.isTrigger && isUnchanged(*touch.first) && isUnchanged(*touch.second);
}

void PhysicsWorld::Deliver(const Touch& touch) {
    const Piece& first = *touch.first;
    const Piece& second = *touch.second;
    first.body->PlaceAt(touch.firstTravel);
    if (second.body) second.body->PlaceAt(touch.secondTravel);

    Tell(*first.collider, *second.collider, touch.isTrigger);
    Tell(*second.collider, *first.collider, touch.isTrigger);

    first.body->KeepsCourseAndVelocity();
    if (second.body) second.body->KeepsCourseAndVelocity();
}

void PhysicsWorld::Tell(const Collider& collider, Collider& other, bool isTrigger) {
    const Node& node = collider.GetNode();
    for (int i = 0, count = node.ComponentCount(); i < count; ++i) {
        Component& component = node.ComponentAt(i);
        if (component.IsLive()) component.Call(isTrigger ? &Component::OnTrigger : &Component::OnContact, other);
    }
}

} // namespace Velloran
