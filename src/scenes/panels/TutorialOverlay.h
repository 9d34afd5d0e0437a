#pragma once

#include "engine/core/Node.h"

namespace Velloran::Fizzlark {

/// The lark and its speech card, on a canvas of their own. They keep clear of what each hint is about.
Template TutorialOverlayTemplate();

} // namespace Velloran::Fizzlark
