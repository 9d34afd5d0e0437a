#pragma once

#include "engine/graphics/TextBlock.h"
#include "engine/graphics/WorldRenderer.h"

namespace Velloran {

/// Text in the world, aligned on its node's position. It has no box, so it neither wraps nor shrinks.
class WorldText final : public WorldRenderer {
public:
    /// World units to the em for each unit of the style's size: at size 3 an em is 0.4 units.
    static constexpr float UnitsPerSize = 0.4f / 3;

    WorldText() { SetStyle({.size = 3}); }

    const std::string& Text() const { return block.Text(); }
    void SetText(std::string_view text) { block.SetText(text); }
    const TextStyle& Style() const { return block.Style(); }
    void SetStyle(TextStyle style);
    void SetColor(const Color& color) { block.SetColor(color); }
    void SetAlpha(float alpha) { SetColor(Style().color.WithAlpha(alpha)); }
    /// The upright rectangle in the world that its lines and their outline take, as its node is now.
    Rect Bounds();

private:
    void Draw(DrawList& list, const Transform& worldToScreen) override;

    TextBlock block;
};

} // namespace Velloran
