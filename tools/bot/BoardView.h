#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "board/grid/Cell.h"

namespace Velloran::Fizzlark {

class GridManager;
class Shooter;

/// What a player sees of the level, and can work out from it. It knows nothing of hidden rows or goals, and takes dust
/// and soap for the plain bubbles that they look like.
class BoardView {
public:
    /// What a shot is expected to do.
    struct Outcome {
        /// The shot and the bubbles of its colour that it joins.
        int group = 0;
        int popped = 0;
        int cracked = 0;
        /// Rocks included.
        int dropped = 0;
        int droppedRocks = 0;
        /// Neighbours of other colours that a shot which stays makes harder to reach.
        int covered = 0;
        /// The shot stays in the top row, where no drop will ever take it.
        bool sticksToCeiling = false;
        bool clearsView = false;
        /// From the lowest bubble that stays down to the danger line.
        float rowsToSpare = 0;
    };

    BoardView(const GridManager& grid, const Shooter& launcher);

    /// Where a shot that many degrees right of straight up would stick. Nothing when it would bank twice, which is
    /// further than the aim trail shows.
    std::optional<Cell> Landing(float degrees) const;
    Outcome Foresee(Cell cell, const std::string& colorKey) const;

private:
    enum class Look { Empty, Plain, Ice, Rock };

    struct Seen {
        Look look = Look::Empty;
        /// The first letter of its key.
        char color = 0;
    };

    struct Touch {
        float distance = 0;
        /// Nothing for the ceiling.
        std::optional<Cell> bubble;
    };

    bool Holds(Cell cell) const;
    std::size_t IndexOf(Cell cell) const;
    Vec2 CenterOf(Cell cell) const { return origin + CellToLocal(cell, bubbleSize); }

    Touch FirstTouch(Vec2 from, Vec2 direction) const;
    std::optional<Cell> Snap(Vec2 position, const std::optional<Cell>& touched) const;

    /// `seeds`, and all that can be reached from them through cells that `joins` accepts.
    std::vector<Cell> Flood(std::vector<Cell> seeds, const std::function<bool(const Seen&)>& joins) const;
    void Place(Cell cell, char color, Outcome& outcome);
    void Pop(const std::vector<Cell>& group, Outcome& outcome);
    void DropLoose(Outcome& outcome);

    float bubbleSize;
    /// The centre of cell (0, 0).
    Vec2 origin;
    /// The first row in view.
    int topRow;
    int rows = 0;
    int cols = 0;
    Vec2 launchPoint;
    float shotRadius = 0;
    /// A shot's centre stays within these.
    float leftX = 0;
    float rightX = 0;
    float ceilingY = 0;
    float dangerY = 0;
    /// Between the centres of a shot and of a bubble that it touches.
    float touchDistance = 0;

    std::vector<Seen> cells;
    /// The cells that have held a bubble.
    std::vector<Cell> taken;
};

} // namespace Velloran::Fizzlark
