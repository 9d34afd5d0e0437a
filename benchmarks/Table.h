#pragma once

#include "Figures.h"

namespace Velloran::Benchmarks {

/// Prints, as Markdown, each figure beside its limit.
void PrintTable(const Figures& floor, const Figures& game, const Figures& ownWork);

} // namespace Velloran::Benchmarks
