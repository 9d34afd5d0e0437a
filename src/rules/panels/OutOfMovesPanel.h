#pragma once

#include "engine/core/Component.h"

namespace Velloran::Fizzlark {

/// The two answers to the referee's offer of more moves. Either hides the panel.
class OutOfMovesPanel : public Component {
public:
    /// Grants the moves at once: it is counted as an ad, but shows none.
    void WatchAdForMoves();
    void GiveUp();
};

} // namespace Velloran::Fizzlark
