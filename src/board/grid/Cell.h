#pragma once

#include <array>
#include <cstddef>
#include <limits>
#include <vector>

#include "engine/core/Math.h"

namespace Velloran::Fizzlark {

/// A place on the board. Row 0 hangs under the ceiling, rows grow downward and odd ones sit half a bubble to the right.
struct Cell {
    int col = 0;
    int row = 0;

    bool operator==(const Cell&) const = default;
};

struct CellHash {
    std::size_t operator()(Cell cell) const noexcept;
};

/// A hair tighter than a perfect hexagonal packing, so that the rows look nested.
inline constexpr float RowHeightPerBubble = 0.86f;

constexpr bool IsOddRow(int row) {
    return (row & 1) != 0;
}

constexpr float RowHeight(float bubbleSize) {
    return RowHeightPerBubble * bubbleSize;
}

/// In the space of the grid's root, whose origin is the centre of cell (0, 0).
Vec2 CellToLocal(Cell cell, float bubbleSize);

/// Left, right, up, down, then the other upper and the other lower cell. This order breaks every tie on the board.
std::array<Cell, 6> NeighborCells(Cell cell);

/// `origin`, then every cell up to that many steps from it, breadth first, never stepping above `topRow`.
std::vector<Cell> CellsWithin(Cell origin, int steps, int topRow = std::numeric_limits<int>::min());

} // namespace Velloran::Fizzlark
