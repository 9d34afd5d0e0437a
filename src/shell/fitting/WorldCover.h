#pragma once

#include "engine/core/Node.h"

namespace Velloran::Fizzlark {

/// Keeps an interface element over a node of the world, whatever the screen's shape.
class WorldCover : public Component {
public:
    Ref<Node> target;
    /// In world units.
    Vec2 size{1, 1};
    /// In canvas units: enough for a finger.
    float leastSide = 96;

private:
    void OnLateUpdate() override;
};

} // namespace Velloran::Fizzlark
