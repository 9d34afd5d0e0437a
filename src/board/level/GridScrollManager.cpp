/*
 * The grid root is raised by the height of the hidden rows at the start, and comes down as turns
 * clear the window's lowest rows. A resolved turn changes the row count and the target height at
 * once, while the per-frame update moves the root toward that target. Hidden rows are always
 * derived from the total, the window and the rows already scrolled.
 */
#include "board/level/GridScrollManager.h"

#include "board/grid/Bubble.h"
#include "board/grid/GridManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Velloran::Fizzlark {

void GridScrollManager::Initialize(Node& root, int totalRowCount, int visRowCount, float bSize) {
    gridRoot = root;
    totalRows = totalRowCount;
    visibleRows = visRowCount;
    rowsScrolled = 0;
    rowHeight = RowHeight(bSize);

    // A level of 20 rows with a window of 12 hides 8, so the root goes up by 8 row heights.
    initialized = visibleRows > 0 && visibleRows < totalRows;
    if (initialized) {
        root.SetLocalPosition(root.LocalPosition() + Vec2{0, rowHeight * static_cast<float>(HiddenRows())});
        AnchorHiddenRows();
    }
    // Attached anew, so that the referee has judged each turn before the grid moves.
    FollowTurns();
    // Read after the shift, so no scroll is pending at the start.
    targetY = root.LocalPosition().y;
    UpdateDangerState();
}

bool GridScrollManager::IsScrolling() const {
    return initialized && gridRoot && !Approximately(gridRoot->LocalPosition().y, targetY);
}

void GridScrollManager::OnDisable() {
    if (auto* grid = GridManager::Instance()) grid->TurnResolved.Detach(*this);
}

void GridScrollManager::OnUpdate() {
    if (!IsScrolling()) return;
    const Vec2 position = gridRoot->LocalPosition();
    gridRoot->SetLocalPosition({position.x, MoveTowards(position.y, targetY, scrollSpeed * Time::Delta())});
    UpdateDangerState();
}

void GridScrollManager::FollowTurns() {
    auto* grid = GridManager::Instance();
    if (!grid) return;
    // Enabling and initializing both come here; detaching first keeps a turn from being evaluated
    // twice.
    grid->TurnResolved.Detach(*this);
    grid->TurnResolved.Attach(*this, &GridScrollManager::EvaluateScroll);
}

void GridScrollManager::AnchorHiddenRows() const {
    if (auto* grid = GridManager::Instance()) grid->SetHiddenAnchorRows(HiddenRows());
}

int GridScrollManager::EmptyRowsAtBottom() const {
    const int bottomRow = HiddenRows() + visibleRows - 1;
    // The whole window counts as empty when no bubble lies at or above its bottom row.
    int emptyRows = visibleRows;
    for (const Bubble* bubble : GridManager::Instance()->GetAllBubblesNonAlloc()) {
        // With 8 rows hidden and 12 visible the bottom row is 19; a lowest bubble in row 16 leaves
        // 3 empty rows. Bubbles below the window are passed over.
        if (bubble->row <= bottomRow) emptyRows = std::min(emptyRows, bottomRow - bubble->row);
    }
    return emptyRows;
}

void GridScrollManager::EvaluateScroll() {
    if (!initialized || HiddenRows() < 1) return;
    const int emptyRows = EmptyRowsAtBottom();
    if (emptyRows == 0) return;

    // The top row must not come down past its place in the window, so the step ends at the rows
    // still hidden.
    const int rows = std::min(emptyRows, HiddenRows());
    rowsScrolled += rows;
    // Subtracted from the target and not from the present position, so a turn that resolves during
    // a scroll adds to it.
    targetY -= rowHeight * static_cast<float>(rows);
    AnchorHiddenRows();
    if (verboseLogging)
        Log::Info("<color=cyan>Grid scrolled {} rows after clearing {} bottom rows.</color>", rows, emptyRows);
}

void GridScrollManager::UpdateDangerState() const {
    if (auto* grid = GridManager::Instance()) grid->ReportDanger();
}

} // namespace Velloran::Fizzlark
