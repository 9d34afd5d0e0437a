#pragma once

#include "Figures.h"

namespace Velloran::Benchmarks {

/// Times the game's own work for a frame, without a window. The figures are milliseconds, named like "Aim/150", and a
/// counter is named like "Aim/150/allocations".
Figures MeasureOwnWork();

} // namespace Velloran::Benchmarks
