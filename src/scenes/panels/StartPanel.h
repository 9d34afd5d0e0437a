#pragma once

#include "engine/core/Node.h"

namespace Velloran::Fizzlark {

/// One of the names by which the map finds a start panel's play button.
inline constexpr char StartPanelPlayButton[] = "Button - Blue (Teal)";

/// A popup for a canvas. The map fills it in and wires its buttons.
Template StartPanelTemplate();

} // namespace Velloran::Fizzlark
