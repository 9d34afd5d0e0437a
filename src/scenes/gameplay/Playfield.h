#pragma once

#include "engine/ui/UiRect.h"

namespace Velloran::Fizzlark {

/// The camera and what it sees around the board: the landscape, the clouds, and the panels of a wide screen.
void AddScenery(Node& root);
/// What shots and falling bubbles run into: the walls, the ground, and a ceiling that keeps to `topBar`.
void AddBounds(Node& root, UiRect& topBar);
Node& AddDangerLine(Node& root);

} // namespace Velloran::Fizzlark
