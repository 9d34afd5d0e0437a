#pragma once

#include "engine/core/Node.h"

namespace Velloran::Fizzlark {

/// The dark band in which the game owns up to trouble, such as an ad that cannot be shown or progress that cannot be
/// saved, in white words: those of its label "Text". It takes no taps, so that it locks no button under it. Whoever
/// puts it up places it and gives it its words.
Template NoticeTemplate();

} // namespace Velloran::Fizzlark
