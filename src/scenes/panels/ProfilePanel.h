#pragma once

#include "scenes/Widgets.h"

namespace Velloran::Fizzlark {

/// The profile popup, hidden until it is activated and kept when it closes.
Node& AddProfilePanel(Node& canvas);
/// Shows the player's avatar, and opens that panel.
Button& ProfileButton(Node& parent, Node& panel, const Place& place);

} // namespace Velloran::Fizzlark
