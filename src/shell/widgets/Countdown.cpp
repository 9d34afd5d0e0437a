/*
 * Formats time left as padded text, with HoursCountdown putting the hours before
 * MinutesCountdown's result.
 */
#include "shell/widgets/Countdown.h"

#include <fmt/core.h>

namespace Velloran::Fizzlark {

std::string MinutesCountdown(TimeSpan remaining) {
    const SpanParts parts = SplitSpan(remaining);
    return fmt::format("{:02}:{:02}", parts.minutes, parts.seconds);
}

std::string HoursCountdown(TimeSpan remaining, int hourDigits) {
    // The inner braces take the width from hourDigits.
    return fmt::format("{:0{}}:{}", SplitSpan(remaining).hours, hourDigits, MinutesCountdown(remaining));
}

} // namespace Velloran::Fizzlark
