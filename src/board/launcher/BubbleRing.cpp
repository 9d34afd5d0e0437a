/*
 * Sets the node's scale from the grid's bubble size on each late update: with the default fields,
 * size 0.6 gives 1.2, held to 1.1.
 */
#include "board/launcher/BubbleRing.h"

#include "board/grid/GridManager.h"

namespace Velloran::Fizzlark {

void BubbleRing::OnLateUpdate() {
    const auto* grid = GridManager::Instance();
    if (grid) GetNode().SetLocalScale(std::clamp(grid->bubbleSize / fitsSize, minScale, maxScale));
}

} // namespace Velloran::Fizzlark
