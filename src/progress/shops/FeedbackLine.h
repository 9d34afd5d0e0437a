#pragma once

#include <string_view>

#include "engine/core/Component.h"

namespace Velloran {
class Label;
}

namespace Velloran::Fizzlark {

/// Shows a text in `label`, if there is one, and clears it after that much real time. It takes over the routines of
/// `owner`, so that a new text gets the whole time.
void ShowFeedbackLine(Component& owner, const Ref<Label>& label, std::string_view text, float seconds);

} // namespace Velloran::Fizzlark
