#pragma once

#include "engine/core/Node.h"

namespace Velloran::Fizzlark {

/// The four powerup buttons, right above the ad banner.
void AddPowerupTray(Node& safeArea);

} // namespace Velloran::Fizzlark
