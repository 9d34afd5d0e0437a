#pragma once

#include "engine/graphics/Bitmap.h"

namespace Velloran {

bool IsOpaque(const Bitmap& bitmap);

/// Gives each transparent pixel beside a visible one the colour of its neighbours. Bilinear filtering mixes that
/// colour in at a shape's edge, where it would otherwise leave a dark fringe.
void BleedColors(Bitmap& bitmap);

/// With its outermost pixels repeated once all round.
Bitmap Extruded(const Bitmap& bitmap);

/// At half the width and height, which must be even.
Bitmap Halved(const Bitmap& bitmap);

} // namespace Velloran
