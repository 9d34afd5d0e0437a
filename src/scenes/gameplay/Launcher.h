#pragma once

#include "engine/core/Node.h"

namespace Velloran::Fizzlark {

class Shooter;

/// Adds the launcher in its nest, the lark and the next bubble's holder to the world, and "SwapButton" to `canvas`.
Shooter& AddLauncher(Node& root, Node& canvas);

} // namespace Velloran::Fizzlark
