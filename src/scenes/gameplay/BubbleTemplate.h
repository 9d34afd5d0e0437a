#pragma once

#include "engine/core/Node.h"

namespace Velloran::Fizzlark {

/// The bubble of the board and of the launcher, 0.43 across and at rest. It loads its art, so the app must be running.
Template BubbleTemplate();

} // namespace Velloran::Fizzlark
