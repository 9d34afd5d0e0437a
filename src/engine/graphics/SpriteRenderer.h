#pragma once

#include "engine/graphics/Sprite.h"
#include "engine/graphics/WorldRenderer.h"

namespace Velloran {

/// Shows a sprite in the world, with its pivot on the node.
class SpriteRenderer : public WorldRenderer {
public:
    SpritePtr sprite;
    /// Multiplies the sprite's pixels.
    Color color = Colors::White;

    /// The upright rectangle around what is drawn, in the world; just the node's position without a sprite.
    Rect Bounds() const;

private:
    void Draw(DrawList& list, const Transform& worldToScreen) override;
};

} // namespace Velloran
