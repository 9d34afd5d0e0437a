/*
 * Gives an arriving shot its cell and starts its turn. A shot that touched a bubble takes the
 * nearest free cell beside it, or failing that one further out. A shot at the ceiling takes the
 * nearest column of row 0, or goes the first way when that cell is taken.
 */
#include "board/grid/Bubble.h"
#include "board/grid/GridManager.h"

namespace Velloran::Fizzlark {
namespace {

/// How many steps from the bubble that it touched a shot may end up, when all is taken around that one.
constexpr int SnapSearchRadius = 4;

} // namespace

void GridManager::AttachToNeighbor(const Ref<Bubble>& flying, const Bubble& anchor) {
    // PutInCell sets isAttached, so a second contact of the same shot ends here.
    if (!flying || flying->isAttached) return;
    flying->Freeze();

    const Vec2 position = flying->GetNode().Position();
    std::optional<Cell> cell = NearestFreeCell(NeighborCells(anchor.GetCell()), position);
    if (!cell) cell = FindNearestEmptyCell(anchor.GetCell(), position, SnapSearchRadius);
    if (cell) {
        SnapAndProcess(*flying, *cell);
        return;
    }
    Log::Warning("No empty neighbor cell found; destroying bubble to avoid grid corruption.");
    flying->GetNode().Destroy();
    // No ProcessTurn runs for this shot, so its turn is ended here.
    TurnResolved.Raise();
}

void GridManager::AttachToCeiling(const Ref<Bubble>& flying) {
    if (!flying || flying->isAttached) return;
    flying->Freeze();

    // A local x of 0.95 with size 0.43 is 2.2 columns, so column 2. Row 0 is even, so the clamp
    // can use maxCol as it is.
    Cell cell{.col = RoundToInt(gridRoot->ToLocal(flying->GetNode().Position()).x / bubbleSize), .row = 0};
    if (maxCol) cell.col = std::clamp(cell.col, 0, *maxCol);
    if (const Bubble* occupant = grid.At(cell)) {
        AttachToNeighbor(flying, *occupant);
    } else {
        SnapAndProcess(*flying, cell);
    }
}

/// Of equally near cells the first wins.
std::optional<Cell> GridManager::NearestFreeCell(std::span<const Cell> candidates, Vec2 worldPos) const {
    std::optional<Cell> nearest;
    float least = std::numeric_limits<float>::max();
    for (const Cell cell : candidates) {
        if (cell.row < 0 || !IsColInBounds(cell) || grid.At(cell)) continue;
        if (const float distance = Distance(CellToWorld(cell), worldPos); distance < least) {
            least = distance;
            nearest = cell;
        }
    }
    return nearest;
}

std::optional<Cell> GridManager::FindNearestEmptyCell(Cell origin, Vec2 worldPos, int maxRadius) const {
    const std::vector<Cell> cells = CellsWithin(origin, maxRadius, 0);
    // The first cell is the origin itself, which holds the anchor.
    return NearestFreeCell(std::span(cells).subspan(1), worldPos);
}

void GridManager::SnapAndProcess(Bubble& bubble, Cell cell) {
    // The parent comes first, as PutInCell sets a position local to the root.
    bubble.GetNode().SetParent(&*gridRoot, Keep::World);
    PutInCell(bubble, cell);
    PlayImpactWaveEffect(bubble.GetNode().Position());
    Run(ProcessTurn(bubble));
}

} // namespace Velloran::Fizzlark
