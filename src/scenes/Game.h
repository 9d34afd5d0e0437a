#pragma once

#include "engine/core/GameDefinition.h"

namespace Velloran::Fizzlark {

/// Fizzlark as it ships: its scenes, layers and start-up hooks.
GameDefinition DefineGame();

} // namespace Velloran::Fizzlark
