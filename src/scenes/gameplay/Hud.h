#pragma once

#include "engine/core/Node.h"

namespace Velloran::Fizzlark {

/// The moves, the star bar and the mute button on the top bar, whose right end is left to the pause button, and the
/// combo words over the playfield.
void AddHud(Node& safeArea, Node& topBar);

} // namespace Velloran::Fizzlark
