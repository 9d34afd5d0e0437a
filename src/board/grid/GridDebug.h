#pragma once

#include "engine/core/Component.h"

namespace Velloran::Fizzlark {

class GridManager;

/// Outlines the grid's cells, in a build that shows debug drawing.
class GridDebug : public Component {
public:
    Ref<GridManager> grid;
    int rows = 15;
    int cols = 10;
    bool show = true;

private:
    void OnLateUpdate() override;
};

} // namespace Velloran::Fizzlark
