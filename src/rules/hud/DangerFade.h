#pragma once

#include "engine/core/Node.h"

namespace Velloran::Fizzlark {

/// Fades its node out while the level is in danger, and back in once the board has gone up again: for what lies over
/// the foot of the board, which the bubbles reach only when they near the danger line. Switched on, it shows or hides
/// the node at once, so that what comes up in danger never shows over the bubbles.
class DangerFade : public Component {
public:
    /// Real time, from shown to gone.
    float fadeSeconds = 0.25f;

private:
    void OnEnable() override;
    void OnUpdate() override;
};

} // namespace Velloran::Fizzlark
