#pragma once

#include "engine/core/Node.h"

namespace Velloran::Fizzlark {

/// The scrolling road through the ten lands, already numbered and showing `nextLevel`. Gives the nodes' parent.
Node& AddLevelRoad(Node& canvas, int nextLevel);

} // namespace Velloran::Fizzlark
