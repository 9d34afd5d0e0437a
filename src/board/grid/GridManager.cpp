/*
 * Places bubbles on the board, takes them off it and answers questions about it. PutInCell sets
 * the node's position, the cell, the attached flag and the map entry together, so that they agree.
 * Searches read the map cell by cell, and Flood builds on the neighbour lookup to gather connected
 * bubbles.
 */
#include "board/grid/GridManager.h"

#include <unordered_set>

#include "board/grid/Bubble.h"
#include "board/level/LevelData.h"

namespace Velloran::Fizzlark {

void GridManager::SetBubbleSize(float newSize) {
    if (newSize > 0) bubbleSize = newSize;
}

void GridManager::AlignGridRootToTop(float topInnerY, float spawnInset) {
    if (!gridRoot) return;
    // Half a bubble below the edge, so that row 0 touches it: an edge at 5 with size 0.43 puts the
    // root at 4.785. A negative inset counts as zero.
    gridRoot->SetPosition({gridRoot->Position().x, topInnerY - bubbleSize / 2 - std::max(spawnInset, 0.0f)});
}

void GridManager::ConfigureGridBounds(const GridData& gridData) {
    maxCol = std::max(gridData.cols, 1) - 1;
}

Bubble& GridManager::SpawnGridBubble(const Template& bubbleTemplate, Cell cell, std::string colorKey) {
    Node& copy = gridRoot->Instantiate(bubbleTemplate);
    if (designBubbleSize > 0) copy.SetLocalScale(BubbleScale());
    const Ref<Bubble> bubble = copy.Get<Bubble>();
    bubble->AssignColorByKey(std::move(colorKey));
    bubble->Freeze();
    PutInCell(*bubble, cell);
    return *bubble;
}

void GridManager::PutInCell(Bubble& bubble, Cell cell) {
    bubble.GetNode().SetLocalPosition(CellToLocal(cell, bubbleSize));
    bubble.col = cell.col;
    bubble.row = cell.row;
    bubble.isAttached = true;
    // The map files a bubble under its own cell, so col and row have to be set by now.
    grid.Put(bubble);
}

void GridManager::TakeOffBoard(Bubble& bubble) {
    // Only the first taker gets past this; a later one leaves the bubble's scale and baseline
    // alone.
    if (!grid.Remove(bubble)) return;
    // A wave may have it swollen just now, and that must not become the size that it pops or falls at.
    bubble.GetNode().SetLocalScale(BubbleScale());
    bubble.SyncVisualBaseline();
}

void GridManager::RemoveFromGrid(const Ref<Bubble>& bubble) {
    if (bubble) grid.Remove(*bubble);
}

Vec2 GridManager::CellToWorld(Cell cell) const {
    return gridRoot->ToWorld(CellToLocal(cell, bubbleSize));
}

bool GridManager::IsColInBounds(Cell cell) const {
    // With 11 columns maxCol is 10, so even rows take 0 to 10 and odd rows, being shifted, 0 to 9.
    return !maxCol || (cell.col >= 0 && cell.col <= *maxCol - (IsOddRow(cell.row) ? 1 : 0));
}

const std::vector<Bubble*>& GridManager::GetAllBubblesNonAlloc() {
    grid.List(bubbleCache);
    return bubbleCache;
}

std::vector<Bubble*> GridManager::GetAllBubbles() const {
    std::vector<Bubble*> bubbles;
    grid.List(bubbles);
    return bubbles;
}

void GridManager::GetNeighborsNonAlloc(const Bubble& bubble, std::vector<Bubble*>& results) const {
    results.clear();
    for (const Cell cell : NeighborCells(bubble.GetCell())) {
        if (Bubble* neighbor = grid.At(cell)) results.push_back(neighbor);
    }
}

std::vector<Bubble*> GridManager::GetNeighborsPublic(const Ref<Bubble>& bubble) const {
    std::vector<Bubble*> neighbors;
    if (bubble) GetNeighborsNonAlloc(*bubble, neighbors);
    return neighbors;
}

std::vector<Bubble*> GridManager::GetBubblesInRadius(Cell center, int radius) const {
    std::vector<Bubble*> bubbles;
    for (const Cell cell : CellsWithin(center, radius)) {
        // A free cell does not stop the search: steps are counted over the grid, not through
        // bubbles.
        if (Bubble* bubble = grid.At(cell)) bubbles.push_back(bubble);
    }
    return bubbles;
}

std::vector<Bubble*> GridManager::GetBubblesByColor(std::string_view colorKey) const {
    std::vector<Bubble*> bubbles = GetAllBubbles();
    std::erase_if(bubbles, [colorKey](const Bubble* bubble) { return bubble->colorKey != colorKey; });
    return bubbles;
}

std::vector<Bubble*> GridManager::Flood(std::vector<Bubble*> seeds, const std::function<bool(const Bubble&)>& joins) {
    std::vector<Bubble*> reached = std::move(seeds);
    std::unordered_set<const Bubble*> seen(reached.begin(), reached.end());
    // The result doubles as the queue, and is walked by index because push_back may move its
    // storage. Seeds go in without being put to joins, and a bubble that it turns down may be put
    // to it again from another neighbour. floodNeighbors is shared, so joins must not start a
    // flood of its own.
    for (std::size_t next = 0; next < reached.size(); ++next) {
        GetNeighborsNonAlloc(*reached[next], floodNeighbors);
        for (Bubble* neighbor : floodNeighbors) {
            if (joins(*neighbor) && seen.insert(neighbor).second) reached.push_back(neighbor);
        }
    }
    return reached;
}

Vec2 GridManager::MeanPosition(std::span<Bubble* const> bubbles) {
    Vec2 sum{0, 0};
    for (const Bubble* bubble : bubbles) sum += bubble->GetNode().Position();
    // An empty list gives (0, 0) instead of a division by zero.
    return bubbles.empty() ? sum : sum / static_cast<float>(bubbles.size());
}

} // namespace Velloran::Fizzlark
