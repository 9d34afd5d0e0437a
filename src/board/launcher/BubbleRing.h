#pragma once

#include "engine/core/Component.h"

namespace Velloran::Fizzlark {

/// Scales its node with the level's bubbles, so that a ring stays snug around the one that it holds.
class BubbleRing : public Component {
public:
    /// The bubble size that suits the ring at scale 1.
    float fitsSize = 0.5f;
    float minScale = 0.8f;
    float maxScale = 1.1f;

private:
    void OnLateUpdate() override;
};

} // namespace Velloran::Fizzlark
