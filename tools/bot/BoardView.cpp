/*
 * Takes a snapshot of the board and the launcher, then answers two questions from it without
 * touching the live game. `Landing` traces an aim angle, through one bank at most, to the cell
 * where the shot would stick. `Foresee` plays a shot in such a cell on a copy of the snapshot,
 * first the match and then the fall. The snapshot does not follow the board, so a new view is
 * needed once the board has changed.
 */
#include "bot/BoardView.h"

#include <algorithm>

#include "board/grid/Bubble.h"
#include "board/grid/GridManager.h"
#include "board/launcher/Shooter.h"
#include "board/level/BoundaryFitter.h"
#include "engine/physics/Collider.h"
#include "rules/referee/GameManager.h"

namespace Velloran::Fizzlark {
namespace {

constexpr int SmallestMatch = 3;
/// The straight flight, and the one after a bank.
constexpr int Legs = 2;

} // namespace

BoardView::BoardView(const GridManager& grid, const Shooter& launcher)
    : bubbleSize(grid.bubbleSize),
      origin(grid.CellToWorld({0, 0})),
      topRow(grid.HiddenAnchorRows()),
      launchPoint(launcher.shootPoint->Position()) {
    // The launcher must hold a bubble already, since its collider gives the radius.
    const float radius = launcher.GetCurrentBubble()->Get<Collider>()->Bounds().size.x / 2;
    shotRadius = radius * launcher.collisionForgiveness;
    // Only the shot's radius is scaled. With a radius of 0.5 and a forgiveness of 0.8, the two
    // touch at 0.5 + 0.4 = 0.9.
    touchDistance = radius + shotRadius;

    const float width = BoundaryFitter::CurrentGameplayWidthWorld();
    const float leftWall = origin.x - bubbleSize / 2;
    leftX = leftWall + shotRadius;
    rightX = leftWall + width - shotRadius;
    ceilingY = CenterOf({0, topRow}).y + bubbleSize / 2 - shotRadius;
    dangerY = GameManager::Instance()->dangerLine->Position().y;

    cols = RoundToInt(width / bubbleSize);
    rows = FloorToInt((ceilingY - launchPoint.y) / RowHeight(bubbleSize)) + 1;
    cells.resize(static_cast<std::size_t>(rows * cols));
    for (const Bubble* bubble : grid.GetAllBubbles()) {
        const Cell cell = bubble->GetCell();
        if (!Holds(cell)) continue;
        const Look obstacle = bubble->IsIntactIce() ? Look::Ice : Look::Rock;
        // Even a rock needs a key that is not empty, because `front` of an empty string is
        // undefined.
        cells[IndexOf(cell)] = {bubble->CanMatch() ? Look::Plain : obstacle, bubble->colorKey.front()};
        taken.push_back(cell);
    }
}

bool BoardView::Holds(Cell cell) const {
    // Odd rows are one cell shorter: with 11 columns, they end at column 9.
    const int width = cols - (IsOddRow(cell.row) ? 1 : 0);
    return cell.row >= topRow && cell.row < topRow + rows && cell.col >= 0 && cell.col < width;
}

std::size_t BoardView::IndexOf(Cell cell) const {
    // Only for cells that `Holds` accepts. With 11 columns and top row 4, column 2 of row 5 is at
    // 1 * 11 + 2 = 13.
    return static_cast<std::size_t>((cell.row - topRow) * cols + cell.col);
}

// ---- The flight

std::optional<Cell> BoardView::Landing(float degrees) const {
    Vec2 from = launchPoint;
    Vec2 direction = Rotated({0, 1}, -degrees);
    for (int leg = 0; leg < Legs; ++leg) {
        const Touch touch = FirstTouch(from, direction);
        const Vec2 end = from + direction * touch.distance;
        const float wallX = std::clamp(end.x, leftX, rightX);
        // `clamp` hands back the same number when the end lies between the walls, so comparing
        // floats exactly works here.
        if (wallX == end.x) return Snap(end, touch.bubble);

        // Goes only as far as the wall. A vertical flight that starts between the walls never gets
        // here, so `direction.x` is not zero.
        from += direction * ((wallX - from.x) / direction.x);
        direction.x = -direction.x;
    }
    return std::nullopt;
}

/// As if there were no walls.
BoardView::Touch BoardView::FirstTouch(Vec2 from, Vec2 direction) const {
    // The direction must have length 1 and point upwards; a level one would divide by zero.
    Touch first{.distance = (ceilingY - from.y) / direction.y};
    for (const Cell cell : taken) {
        const Vec2 offset = CenterOf(cell) - from;
        const float aside = offset.x * direction.y - offset.y * direction.x;
        if (std::abs(aside) >= touchDistance) continue;
        // Steps back from the point nearest the bubble to the first contact. With a touch distance
        // of 5, a bubble 3 aside and 10 ahead is met at 10 - 4 = 6.
        const float distance = Dot(offset, direction) - std::sqrt(touchDistance * touchDistance - aside * aside);
        if (distance > 0 && distance < first.distance) first = {distance, cell};
    }
    return first;
}

std::optional<Cell> BoardView::Snap(Vec2 position, const std::optional<Cell>& touched) const {
    std::optional<Cell> nearest;
    const auto consider = [&](Cell cell) {
        if (!Holds(cell) || cells[IndexOf(cell)].look != Look::Empty) return;
        if (!nearest || Distance(CenterOf(cell), position) < Distance(CenterOf(*nearest), position)) nearest = cell;
    };
    if (touched) {
        for (const Cell cell : NeighborCells(*touched)) consider(cell);
    } else {
        for (int col = 0; col < cols; ++col) consider({col, topRow});
    }
    return nearest;
}

// ---- The turn, played out on a copy

BoardView::Outcome BoardView::Foresee(Cell cell, const std::string& colorKey) const {
    BoardView after = *this;
    Outcome outcome;
    after.Place(cell, colorKey.front(), outcome);
    after.DropLoose(outcome);
    return outcome;
}

// Seeds must lie in view and are returned without being put to `joins`. `reached` doubles as the
// queue, and the loop goes by index because `push_back` may move its storage.
std::vector<Cell> BoardView::Flood(std::vector<Cell> seeds, const std::function<bool(const Seen&)>& joins) const {
    std::vector<Cell> reached = std::move(seeds);
    std::vector<char> visited(cells.size());
    for (const Cell cell : reached) visited[IndexOf(cell)] = true;
    for (std::size_t next = 0; next < reached.size(); ++next) {
        for (const Cell cell : NeighborCells(reached[next])) {
            // Marks even a cell that is then refused, so `joins` sees it only once.
            if (!Holds(cell) || std::exchange(visited[IndexOf(cell)], true)) continue;
            if (joins(cells[IndexOf(cell)])) reached.push_back(cell);
        }
    }
    return reached;
}

void BoardView::Place(Cell cell, char color, Outcome& outcome) {
    cells[IndexOf(cell)] = {Look::Plain, color};
    taken.push_back(cell);
    const std::vector<Cell> group =
        Flood({cell}, [color](const Seen& seen) { return seen.look == Look::Plain && seen.color == color; });
    outcome.group = static_cast<int>(group.size());
    if (outcome.group >= SmallestMatch) {
        Pop(group, outcome);
        return;
    }

    outcome.sticksToCeiling = cell.row == topRow;
    for (const Cell neighbor : NeighborCells(cell)) {
        if (!Holds(neighbor)) continue;
        const Seen& seen = cells[IndexOf(neighbor)];
        if (seen.look == Look::Plain && seen.color != color) ++outcome.covered;
    }
}

void BoardView::Pop(const std::vector<Cell>& group, Outcome& outcome) {
    outcome.popped = outcome.group;
    for (const Cell cell : group) {
        cells[IndexOf(cell)] = {};
        for (const Cell neighbor : NeighborCells(cell)) {
            if (!Holds(neighbor) || cells[IndexOf(neighbor)].look != Look::Ice) continue;
            // The ice keeps its colour but does not pop this turn, as the group is already
            // settled. Being plain now, it is not counted again beside another popped bubble.
            cells[IndexOf(neighbor)].look = Look::Plain;
            ++outcome.cracked;
        }
    }
}

void BoardView::DropLoose(Outcome& outcome) {
    std::vector<Cell> anchors;
    for (const Cell cell : taken) {
        const Look look = cells[IndexOf(cell)].look;
        // `taken` still lists cells that have just popped, hence the look at what is there now. A
        // rock in the top row is no anchor: it stays only if the flood reaches it.
        if (cell.row == topRow && (look == Look::Plain || look == Look::Ice)) anchors.push_back(cell);
    }
    int lowestRow = topRow;
    // Must be read before `anchors` is moved from.
    outcome.clearsView = anchors.empty();
    for (const Cell cell : Flood(std::move(anchors), [](const Seen& seen) { return seen.look != Look::Empty; })) {
        lowestRow = std::max(lowestRow, cell.row);
        cells[IndexOf(cell)] = {};
    }
    // Zero or less once the lowest held bubble is at the line or below it. A centre 3 above the
    // line with rows 0.75 high leaves 4.
    outcome.rowsToSpare = (CenterOf({0, lowestRow}).y - dangerY) / RowHeight(bubbleSize);

    // With all that is held taken away, the rest is what falls.
    for (const Seen& seen : cells) {
        if (seen.look != Look::Empty) ++outcome.dropped;
        if (seen.look == Look::Rock) ++outcome.droppedRocks;
    }
}

} // namespace Velloran::Fizzlark
