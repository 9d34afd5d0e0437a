#pragma once

#include "engine/core/Node.h"

namespace Velloran::Fizzlark {

/// The four powerup buttons, right above the ad banner.
void AddPowerupTray(Node& safeArea);

/// The powerups' hint, "PowerupHintCanvas" with its label "HintText": a dark strip on the tray, in front of the nest,
/// clear of the board and of every path that the aim can take, on every screen.
Template PowerupHintTemplate();

} // namespace Velloran::Fizzlark
