#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Velloran::Fizzlark {

/// Marks what a notice that stays on screen keeps clear of: the card of a panel, and a hint's words and what it lights.
class KeepClear : public Component {
public:
    /// In screen pixels, as it stands once it has sprung open: the node's rectangle with every text and button on it,
    /// such as the title on a card's ribbon and the close button on its corner, which stand out of it. What only
    /// dresses it, such as a lark perched on the ribbon, is left out.
    Rect Extent();

    /// Kept clear only where the room allows; elsewhere the notice covers as little of it as it can. For what dresses a
    /// panel, such as that lark, which a notice must not hide where it could stand elsewhere.
    bool whereThereIsRoom = false;
};

} // namespace Velloran::Fizzlark
