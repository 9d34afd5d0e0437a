#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Velloran {

enum class BodyType {
    /// Moves by its velocity alone, and nothing stops it.
    Kinematic,
    /// Falls, takes forces and bounces.
    Dynamic,
};

/// Moves its node, with a mass of 1. Between steps the node shows a point on the way; to put the body somewhere else,
/// move the node.
class Body : public Component {
public:
    /// In units a second; anything faster is slowed to this.
    static constexpr float MaxSpeed = 160;

    float gravityScale = 1;
    bool freezePosition = false;
    bool freezeRotation = false;
    /// Degrees a second, counter-clockwise.
    float angularVelocity = 0;

    explicit Body(BodyType initialType = BodyType::Dynamic) : type(initialType) {}

    BodyType Type() const { return type; }
    /// The velocity stays; a force that has not acted yet is dropped.
    void SetType(BodyType value);

    Vec2 Velocity() const { return velocity; }
    /// What is not a finite vector counts as zero.
    void SetVelocity(Vec2 value);

    /// Pushes a dynamic body all through the next step, on top of whatever velocity it has by then.
    void AddForce(Vec2 value);
    /// Changes a dynamic body's velocity at once.
    void AddImpulse(Vec2 value);

private:
    friend class PhysicsWorld;

    /// The way that the body went in the latest step.
    struct Course {
        Vec2 from{0, 0};
        Vec2 travel{0, 0};
        Vec2 endVelocity{0, 0};
    };

    void OnAttach() override;
    void OnEnable() override;
    void OnDisable() override;

    bool IsMoving() const;
    /// Applies gravity and the force, and lays a straight course from where the node is.
    void BeginStep(Vec2 gravity, float seconds);
    void Deflect(Vec2 travel, Vec2 endVelocity);
    /// Gives up the course once the game has stopped the body or moved its node; true while it holds.
    bool KeepsCourse();
    /// Also gives it up when the game has changed the velocity, which counts while the step's contacts are delivered.
    bool KeepsCourseAndVelocity();
    /// Puts the node that far from the start of the course.
    void PlaceAt(Vec2 travel);
    void Spin(float seconds);

    BodyType type;
    Vec2 velocity{0, 0};
    Vec2 force{0, 0};

    bool onCourse = false;
    Course course;
    Vec2 placedAt{0, 0};
};

} // namespace Velloran
