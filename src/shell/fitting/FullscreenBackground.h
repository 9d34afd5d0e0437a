#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Velloran::Fizzlark {

/// Scales the sprite on its node to the camera's view, and again whenever the screen changes size.
class FullscreenBackground : public Component {
public:
    enum class FitMode {
        /// No gap is left, and some of the sprite is cut off.
        Cover,
        /// All of the sprite shows.
        Contain,
        /// `smartBlend` of the way from `Contain` to `Cover`.
        Smart,
        Stretch,
    };

    bool fitOnStart = true;
    FitMode fitMode = FitMode::Cover;
    bool centerToCamera = true;
    float smartBlend = 0.3f;

    /// For after a change of sprite.
    void ApplyNow();

private:
    void OnStart() override;
    void OnLateUpdate() override;

    /// `stretch` is the scale at which the sprite is exactly the view.
    Vec2 ScaleFor(Vec2 stretch) const;

    Int2 lastScreen{0, 0};
};

} // namespace Velloran::Fizzlark
