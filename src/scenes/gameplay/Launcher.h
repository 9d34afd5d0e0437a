#pragma once

#include "engine/core/Node.h"

namespace Velloran::Fizzlark {

class Shooter;

/// The name of an interface element that covers the launcher.
inline constexpr const char* LauncherArea = "LauncherArea";

/// Adds the launcher in its nest, the lark and the next bubble's holder to the world, and "SwapButton" to `canvas`.
Shooter& AddLauncher(Node& root, Node& canvas);

} // namespace Velloran::Fizzlark
