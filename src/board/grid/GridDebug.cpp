/*
 * Circles the cells of the top rows on each late update, as long as it is shown and the grid has a
 * root.
 */
#include "board/grid/GridDebug.h"

#include "board/grid/GridManager.h"
#include "engine/graphics/DebugDraw.h"

namespace Velloran::Fizzlark {

void GridDebug::OnLateUpdate() {
    constexpr Color Green{0, 1, 0, 1};
    if (!show || !grid || !grid->gridRoot) return;
    for (int row = 0; row < rows; ++row) {
        // cols is the last column's index here: 10 gives even rows 11 circles and odd ones 10.
        const int lastCol = IsOddRow(row) ? cols - 1 : cols;
        for (int col = 0; col <= lastCol; ++col) {
            DebugDraw::Circle(grid->CellToWorld({col, row}), grid->bubbleSize / 2, Green);
        }
    }
}

} // namespace Velloran::Fizzlark
