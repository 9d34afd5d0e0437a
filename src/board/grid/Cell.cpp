/*
 * Turns cells into positions and neighbours on a grid whose odd rows are shifted half a bubble to
 * the right. CellToLocal and NeighborCells both rest on IsOddRow, and must agree on the side of
 * the shift.
 */
#include "board/grid/Cell.h"

#include <unordered_set>

namespace Velloran::Fizzlark {

std::size_t CellHash::operator()(Cell cell) const noexcept {
    constexpr std::size_t RowStride = 65537;
    return static_cast<std::size_t>(cell.row) * RowStride + static_cast<std::size_t>(cell.col);
}

Vec2 CellToLocal(Cell cell, float bubbleSize) {
    const float shift = IsOddRow(cell.row) ? bubbleSize / 2 : 0;
    return {static_cast<float>(cell.col) * bubbleSize + shift, -static_cast<float>(cell.row) * RowHeight(bubbleSize)};
}

std::array<Cell, 6> NeighborCells(Cell cell) {
    const auto [col, row] = cell;
    // Column 3 of row 1 also touches column 4 in the rows beside it; column 3 of row 2 touches
    // column 2.
    const int diagonal = IsOddRow(row) ? col + 1 : col - 1;
    return {{{col - 1, row}, {col + 1, row}, {col, row - 1}, {col, row + 1}, {diagonal, row - 1}, {diagonal, row + 1}}};
}

std::vector<Cell> CellsWithin(Cell origin, int steps, int topRow) {
    std::vector<Cell> cells{origin};
    std::unordered_set<Cell, CellHash> seen{origin};
    std::size_t next = 0;
    for (int step = 0; step < steps; ++step) {
        // ringEnd is fixed before the ring is walked, so cells added meanwhile wait for the next
        // step.
        for (const std::size_t ringEnd = cells.size(); next < ringEnd; ++next) {
            for (const Cell neighbor : NeighborCells(cells[next])) {
                if (neighbor.row >= topRow && seen.insert(neighbor).second) cells.push_back(neighbor);
            }
        }
    }
    return cells;
}

} // namespace Velloran::Fizzlark
