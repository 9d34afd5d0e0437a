#pragma once

#include "engine/core/Node.h"

namespace Velloran::Fizzlark {

/// The camera, and the landscape that fills it.
void AddMenuLandscape(Node& root);
/// The lark on its hill, the bubbles that rise behind it, and the logo.
void AddMenuScenery(Node& canvas);

} // namespace Velloran::Fizzlark
