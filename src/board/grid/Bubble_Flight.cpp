#include "board/grid/BoardTags.h"
#include "board/grid/Bubble.h"
#include "board/grid/GridManager.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"

namespace Velloran::Fizzlark {
namespace {

/// In degrees, and degrees a second: anything less is as good as upright and still.
constexpr float SteadyTolerance = 0.001f;
/// In units a second; about that of the flattest shot.
constexpr float SlowestClimb = 1.7f;

/// A knock from another shot can leave one hanging, or going from wall to wall for ever.
void KeepClimbing(Body& shot) {
    const Vec2 velocity = shot.Velocity();
    if (shot.gravityScale != 0 || std::abs(velocity.y) >= SlowestClimb) return;
    shot.SetVelocity({velocity.x, SlowestClimb});
}

bool HasTag(const Collider& collider, std::string_view tag) {
    return collider.GetNode().Tag() == tag;
}

} // namespace

void Bubble::LaunchPhysics(float collisionForgiveness) {
    auto* circle = dynamic_cast<CircleCollider*>(bubbleCollider);
    if (!circle) return;
    originalRadius = circle->radius;
    circle->radius *= collisionForgiveness;
}

// A shot stays upright, so that its emblem and highlight match the board's when it arrives.
void Bubble::OnPhysicsStep() {
    if (isAttached || isFalling || !body || body->Type() != BodyType::Dynamic) return;
    if (std::abs(body->angularVelocity) > SteadyTolerance) body->angularVelocity = 0;
    if (GetNode().Rotation() > SteadyTolerance) GetNode().SetRotation(0);
    if (wasKnocked) KeepClimbing(*body);
}

void Bubble::OnContact(Collider& other) {
    if (isAttached || isFalling) return;
    if (HasTag(other, BoardTags::Bubble)) {
        const Bubble* anchor = other.GetNode().Get<Bubble>();
        GridManager* grid = GridManager::Instance();
        if (grid && anchor && anchor->isAttached) {
            grid->AttachToNeighbor(this, *anchor);
        } else if (body && body->Type() == BodyType::Dynamic) {
            wasKnocked = true;
        }
    } else if (HasTag(other, BoardTags::Ceiling)) {
        TouchCeiling();
    }
}

void Bubble::OnTrigger(Collider& other) {
    if (isFalling) {
        if (HasTag(other, BoardTags::Ground)) Land();
    } else if (HasTag(other, BoardTags::Ceiling)) {
        TouchCeiling();
    }
}

void Bubble::TouchCeiling() {
    if (auto* grid = GridManager::Instance()) grid->AttachToCeiling(this);
}

void Bubble::Land() {
    if (body) {
        body->SetVelocity({0, 0});
        body->SetType(BodyType::Kinematic);
    }
    isFalling = false;
    dropVisualRoutine.Stop();
    Run(AnimateLanding());
}

void Bubble::Halt() {
    body->SetVelocity({0, 0});
    body->angularVelocity = 0;
    body->gravityScale = 0;
    body->SetType(BodyType::Kinematic);
    body->freezeRotation = true;
}

void Bubble::Freeze() {
    if (!body) return;
    if (isFalling || dropVisualRoutine.IsRunning()) StopDropVisual();
    GetNode().SetRotation(0);
    Halt();
    body->freezePosition = false;

    if (bubbleCollider) bubbleCollider->isTrigger = false;
    auto* circle = dynamic_cast<CircleCollider*>(bubbleCollider);
    if (circle && originalRadius > 0) circle->radius = std::exchange(originalRadius, -1.0f);
}

void Bubble::PrepareForPop() {
    isAttached = false;
    isFalling = false;
    isPopping = true;
    StopDropVisual();
    // Frost and cracks would hang in the air over the burst.
    HideOverlays();
    if (bubbleCollider) bubbleCollider->SetEnabled(false);
    if (!body) return;
    Halt();
    body->freezePosition = true;
}

void Bubble::Drop(float dropForce) {
    isAttached = false;
    isFalling = true;
    GetNode().SetParent(nullptr, Keep::World);
    dropVisualRoutine.Stop();
    dropVisualRoutine = Run(AnimateDrop());

    if (!body) return;
    if (bubbleCollider) bubbleCollider->isTrigger = true;
    body->SetType(BodyType::Dynamic);
    body->freezePosition = false;
    body->freezeRotation = false;
    body->gravityScale = dropGravityScale;
    body->angularVelocity = 0;
    body->SetVelocity({0, 0});
    if (dropForce > 0) body->AddImpulse({0, -dropForce});
}

} // namespace Velloran::Fizzlark
