#pragma once

#include "engine/core/Node.h"

namespace Velloran::Fizzlark {

/// The pause button, at the right end of the top bar, and the panel that it opens.
void AddPauseMenu(Node& root, Node& topBar);

} // namespace Velloran::Fizzlark
