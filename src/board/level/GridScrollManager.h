#pragma once

#include "engine/core/Node.h"

namespace Velloran::Fizzlark {

/// Shows a tall level through a window of rows: it begins with the bottom ones, and lowers the grid as they empty.
class GridScrollManager : public Component {
public:
    /// World units a second.
    float scrollSpeed = 2;
    bool verboseLogging = false;

    /// A window without rows, or one that holds the whole level, leaves the grid where it is.
    void Initialize(Node& root, int totalRowCount, int visRowCount, float bSize);

    bool IsScrolling() const;

private:
    void OnEnable() override { FollowTurns(); }
    void OnDisable() override;
    void OnUpdate() override;

    void FollowTurns();
    int HiddenRows() const { return totalRows - visibleRows - rowsScrolled; }
    void AnchorHiddenRows() const;
    int EmptyRowsAtBottom() const;
    void EvaluateScroll();
    void UpdateDangerState() const;

    Ref<Node> gridRoot;
    int totalRows = 0;
    int visibleRows = 0;
    int rowsScrolled = 0;
    float rowHeight = 0;
    float targetY = 0;
    bool initialized = false;
};

} // namespace Velloran::Fizzlark
