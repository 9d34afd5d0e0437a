#pragma once

#include "engine/core/Node.h"

namespace Velloran::Fizzlark {

/// "Leave level?", to be opened over the pause panel.
Template QuitConfirmTemplate();

} // namespace Velloran::Fizzlark
