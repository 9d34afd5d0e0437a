#pragma once

#include "engine/core/Node.h"

namespace Velloran::Fizzlark {

/// Keeps its node turning and breathing, except while the game is paused.
class PulseAndRotate : public Component {
public:
    /// Degrees a second; negative is clockwise.
    float rotationSpeed = -45;
    /// Radians a second.
    float pulseSpeed = 2;
    /// Shares of the scale that the node started with.
    float minScale = 0.9f;
    float maxScale = 1.1f;

private:
    void OnStart() override { initialScale = GetNode().LocalScale(); }
    void OnUpdate() override;

    Vec2 initialScale{1, 1};
};

} // namespace Velloran::Fizzlark
