#include "engine/graphics/WorldText.h"

#include "engine/core/Node.h"

namespace Velloran {

void WorldText::SetStyle(TextStyle style) {
    style.wrap = style.shrinkToFit = false;
    block.SetStyle(style);
}

void WorldText::Draw(DrawList& list, const Transform& worldToScreen) {
    constexpr Transform TextToNode{.xAxis = {UnitsPerSize, 0}, .yAxis = {0, UnitsPerSize}};
    block.Draw(list, worldToScreen * GetNode().WorldTransform() * TextToNode, {});
}

} // namespace Velloran
