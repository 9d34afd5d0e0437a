#pragma once

#include <vector>

#include "engine/graphics/SpriteRenderer.h"

namespace Velloran::Fizzlark {

/// Backs the aim trail's beads and rings with white, since a blue trail alone is lost on a blue sky. It goes on the
/// launcher's node, after the `Shooter`.
class TrailOutline : public Component {
public:
    SpritePtr beadSprite;
    SpritePtr ringSprite;
    /// How many times more opaque an outline is than its piece, which keeps the trail's faint ends readable.
    float alphaGain = 6;

private:
    struct Backed {
        Ref<SpriteRenderer> piece;
        Ref<SpriteRenderer> outline;
    };

    void OnStart() override;
    void OnLateUpdate() override;

    std::vector<Backed> backed;
};

} // namespace Velloran::Fizzlark
