/*
 * Carries a body through one step at a time: BeginStep lays a straight course, Deflect replaces
 * its travel and end velocity, and PlaceAt puts the node at a point along it. The course ends
 * early when a check finds the body stopped, steered or moved.
 */
#include "engine/physics/Body.h"

#include "engine/core/Node.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace Velloran {
namespace {

/// A change of parent shifts a node by a rounding error, which is not the game moving it.
constexpr float MoveTolerance = 1e-4f;

} // namespace

void Body::SetType(BodyType value) {
    if (std::exchange(type, value) == value) return;
    force = {0, 0};
    onCourse = false;
}

void Body::SetVelocity(Vec2 value) {
    const float speed = std::hypot(value.x, value.y);
    if (!std::isfinite(speed)) {
        velocity = {0, 0};
    } else {
        velocity = speed > MaxSpeed ? value * (MaxSpeed / speed) : value;
    }
}

void Body::AddForce(Vec2 value) {
    if (type == BodyType::Dynamic) force += value;
}

void Body::AddImpulse(Vec2 value) {
    if (type == BodyType::Dynamic) SetVelocity(velocity + value);
}

void Body::OnAttach() {
    // Colliders attached before the body found none to link to; those attached later look it up in
    // their own OnAttach.
    for (int i = 0; i < GetNode().ComponentCount(); ++i) {
        if (auto* collider = dynamic_cast<Collider*>(&GetNode().ComponentAt(i))) collider->body = this;
    }
}

void Body::OnEnable() {
    PhysicsWorld::Get().Add(*this);
}

void Body::OnDisable() {
    onCourse = false;
    PhysicsWorld::Get().Remove(*this);
}

bool Body::IsMoving() const {
    return !freezePosition && (type == BodyType::Dynamic || velocity.x != 0 || velocity.y != 0);
}

void Body::BeginStep(Vec2 gravity, float seconds) {
    // Taken even from a frozen body, so that an old push does not act once it is released.
    const Vec2 push = std::exchange(force, {0, 0});
    if (freezePosition) velocity = {0, 0};
    onCourse = IsMoving();
    if (!onCourse) return;
    // Comes before the travel is worked out, so gravity counts in this step: -9.81 over 0.02
    // seconds adds about -0.196 at a scale of 1.
    AddImpulse((gravity * gravityScale + push) * seconds);
    placedAt = GetNode().Position();
    course = {.from = placedAt, .travel = velocity * seconds, .endVelocity = velocity};
}

void Body::Deflect(Vec2 travel, Vec2 endVelocity) {
    SetVelocity(endVelocity);
    course.travel = travel;
    // Read back because SetVelocity may have capped it; the raw value would look like a change to
    // KeepsCourseAndVelocity.
    course.endVelocity = velocity;
}

bool Body::KeepsCourse() {
    onCourse = onCourse && IsMoving() && Distance(GetNode().Position(), placedAt) < MoveTolerance;
    return onCourse;
}

bool Body::KeepsCourseAndVelocity() {
    if (velocity != course.endVelocity) onCourse = false;
    return KeepsCourse();
}

void Body::PlaceAt(Vec2 travel) {
    GetNode().SetPosition(course.from + travel);
    placedAt = GetNode().Position();
}

void Body::Spin(float seconds) {
    if (angularVelocity == 0) return;
    if (freezeRotation || !std::isfinite(angularVelocity)) angularVelocity = 0;
    GetNode().Rotate(angularVelocity * seconds);
}

} // namespace Velloran
