/*
 * Keeps colliders registered with the physics world while they are enabled, and turns their local
 * sizes into world shapes.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Node.h"
#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorld.h"

namespace Velloran {

void Collider::OnAttach() {
    body = GetNode().Get<Body>();
}

void Collider::OnEnable() {
    PhysicsWorld::Get().Add(*this);
}

void Collider::OnDisable() {
    PhysicsWorld::Get().Remove(*this);
}

Shape CircleCollider::WorldShape() const {
    const Transform& world = GetNode().WorldTransform();
    const float scale = std::max(Length(world.xAxis), Length(world.yAxis));
    // A circle stays a circle: with axis scales of 2 and 3, a radius of 0.5 becomes 1.5.
    return {.center = world.Apply(offset), .radius = std::abs(radius) * scale};
}

Shape BoxCollider::WorldShape() const {
    const Transform& world = GetNode().WorldTransform();
    // Lengths carry no sign, so a mirrored node still gives a size that is not negative.
    const Vec2 worldSize{std::abs(size.x) * Length(world.xAxis), std::abs(size.y) * Length(world.yAxis)};
    return {.center = world.Apply(offset), .halfSize = worldSize / 2.0f, .axis = Rotated({1, 0}, GetNode().Rotation())};
}

} // namespace Velloran
