#pragma once

#include "engine/core/Node.h"

namespace Velloran::Fizzlark {

/// The settings popup, hidden until it is activated and kept when it closes. It works while the game is paused.
Node& AddSettingsPanel(Node& canvas);

} // namespace Velloran::Fizzlark
