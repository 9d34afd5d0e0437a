#pragma once

#include "engine/core/Math.h"

namespace Velloran {

class Label;

// Where a text shows on the screen, in pixels, as a player would measure it.

/// Every letter's ink, outlines included.
Rect InkOnScreen(Label& label);
/// From the top of the capitals on the first line to the last baseline: the lines as the eye places them, without
/// what rises above the capitals or hangs below the baseline.
Rect LinesOnScreen(Label& label);

} // namespace Velloran
