#pragma once

#include "engine/core/Node.h"

namespace Velloran::Fizzlark {

/// A popup for a canvas, destroyed when closed.
Template OutOfLivesTemplate();

} // namespace Velloran::Fizzlark
