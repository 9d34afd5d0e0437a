#pragma once

#include "engine/core/Node.h"

namespace Velloran::Fizzlark {

/// Plays the level that "SelectedLevel" names.
void BuildGameplayScene(Node& root);

} // namespace Velloran::Fizzlark
