#pragma once

#include "engine/core/Node.h"

namespace Velloran::Fizzlark {

class DailySpinManager;

/// The wheel's panel, hidden until its manager opens it. The manager's own node is always active.
DailySpinManager& AddPrizeWheel(Node& canvas);

} // namespace Velloran::Fizzlark
