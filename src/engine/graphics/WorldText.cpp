/*
 * Measures and draws a text block through one chain of transforms, from text units to the node's
 * space and then the world.
 */
#include "engine/graphics/WorldText.h"

#include "engine/core/Node.h"

namespace Velloran {

void WorldText::SetStyle(TextStyle style) {
    style.wrap = style.shrinkToFit = false;
    block.SetStyle(style);
}

namespace {

constexpr Transform TextToNode{.xAxis = {WorldText::UnitsPerSize, 0}, .yAxis = {0, WorldText::UnitsPerSize}};

} // namespace

Rect WorldText::Bounds() {
    const TextLayout& layout = block.LayOut({0, 0});
    const float reach = OutlineReach(block.Style()) * layout.EmSize();
    const Rect lines = layout.LinesBox();
    // The outline reaches out on both sides, so the size grows by twice the distance that the
    // corner moves.
    const Rect inked{lines.min - Vec2{reach}, lines.size + Vec2{2 * reach}};
    return (GetNode().WorldTransform() * TextToNode).Bounds(inked);
}

void WorldText::Draw(DrawList& list, const Transform& worldToScreen) {
    block.Draw(list, worldToScreen * GetNode().WorldTransform() * TextToNode, {});
}

} // namespace Velloran
