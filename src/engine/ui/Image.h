#pragma once

#include "engine/graphics/Sprite.h"
#include "engine/ui/Graphic.h"

namespace Velloran {

/// Shows a sprite in its rectangle; without one, its plain colour.
class Image final : public Graphic {
public:
    enum class Mode {
        Simple,
        /// The sprite's borders keep their size, shrinking only when they don't fit, and the middle stretches.
        Sliced,
        /// Only the left `fillAmount` of it shows.
        Filled,
    };

    SpritePtr sprite;
    /// Shown in place of `sprite` while set; a button's pressed and disabled looks come through here.
    SpritePtr overrideSprite;
    Mode mode = Mode::Simple;
    /// Fits the sprite inside the rectangle instead of stretching it. Not for sliced images.
    bool preserveAspect = false;
    float fillAmount = 1;
    /// At 2 the slice borders are drawn half as thick.
    float pixelsPerUnitMultiplier = 1;

private:
    void Draw(DrawList& list, const Transform& toScreen, Color tint) override;
    void DrawSliced(DrawList& list, const Transform& toScreen, Color tint, const Sprite& shown) const;
};

/// Stretches a whole texture over its rectangle; without one, its plain colour.
class RawImage final : public Graphic {
public:
    TexturePtr texture;

private:
    void Draw(DrawList& list, const Transform& toScreen, Color tint) override;
};

} // namespace Velloran
