#pragma once

#include "engine/core/Node.h"

namespace Velloran::Fizzlark {

/// A dark band that says why progress cannot be saved, on a canvas of its own, centred where the scene being played
/// has room for it: under the top bar of a menu or the map, and in a level over the foot of the board, which the
/// levels leave free. There it gives way when the board comes down to it.
Template SaveTroubleNoticeTemplate();

} // namespace Velloran::Fizzlark
