#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/physics/Shape.h"

namespace Velloran {

class Body;

/// Gives its node a shape, which follows the node's position, rotation and scale. It moves with a `Body` on the same
/// node and is static without one. Surfaces have no friction and full rebound. Any setting may change at any time.
class Collider : public Component {
public:
    /// In the node's own space, as the sizes are.
    Vec2 offset{0, 0};
    /// A trigger stops nothing; it only reports what begins to overlap it.
    bool isTrigger = false;

    virtual Shape WorldShape() const = 0;
    /// The smallest upright rectangle around the collider, in the world.
    Rect Bounds() const { return WorldShape().Bounds(); }

private:
    friend class Body;
    friend class PhysicsWorld;

    void OnAttach() override;
    void OnEnable() override;
    void OnDisable() override;

    Body* body = nullptr;
    /// New each time the collider is enabled, so that it meets everything afresh.
    std::uint64_t serial = 0;
};

class CircleCollider : public Collider {
public:
    /// Grows with the larger of the node's two scales.
    float radius = 0.5f;

    Shape WorldShape() const override;
};

class BoxCollider : public Collider {
public:
    Vec2 size{1, 1};

    Shape WorldShape() const override;
};

} // namespace Velloran
