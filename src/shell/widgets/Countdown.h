#pragma once

#include <string>

#include "engine/core/DateTime.h"

// Time left, as the screens show it. Fractions are dropped, and less than nothing shows as nothing.
namespace Velloran::Fizzlark {

/// "04:09"; any hours are left out.
std::string MinutesCountdown(TimeSpan remaining);
/// "1:04:09", or "01:04:09" with two `hourDigits`; days count as hours.
std::string HoursCountdown(TimeSpan remaining, int hourDigits = 1);

} // namespace Velloran::Fizzlark
