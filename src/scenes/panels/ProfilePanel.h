#pragma once

#include "scenes/Widgets.h"

namespace Velloran::Fizzlark {

/// The profile popup, hidden until it is activated and kept when it closes.
Node& AddProfilePanel(Node& canvas);
/// The player's avatar in its frame, which follows the player's choice.
Image& PlayerAvatar(Node& parent, std::string name, const Place& place);
/// Shows the player's avatar, and opens that panel.
Button& ProfileButton(Node& parent, Node& panel, const Place& place);

} // namespace Velloran::Fizzlark
