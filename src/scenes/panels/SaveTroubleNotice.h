#pragma once

#include "engine/core/Node.h"

namespace Velloran::Fizzlark {

/// A dark band under the top bar that says why progress cannot be saved, on a canvas of its own.
Template SaveTroubleNoticeTemplate();

} // namespace Velloran::Fizzlark
