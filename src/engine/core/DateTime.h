#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Velloran {

/// Ticks of 100 ns. Nanoseconds would overflow on the calendar's ten thousand years.
using TimeSpan = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

/// A clock reading within the years 1 to 9999, counted from the start of year 1. It does not know its zone.
class DateTime {
public:
    /// The first moment of year 1.
    constexpr DateTime() = default;
    static std::optional<DateTime> FromTicks(std::int64_t ticks);
    static DateTime FromUnixTime(TimeSpan since1970);

    std::int64_t Ticks() const { return sinceYearOne.count(); }
    TimeSpan UnixTime() const;

    /// Sums stop at the ends of the calendar.
    DateTime operator+(TimeSpan span) const;
    DateTime operator-(TimeSpan span) const;
    TimeSpan operator-(DateTime other) const { return sinceYearOne - other.sinceYearOne; }
    auto operator<=>(const DateTime&) const = default;

private:
    explicit DateTime(TimeSpan span) : sinceYearOne(span) {}

    TimeSpan sinceYearOne{0};
};

/// Whole seconds as a span, stopping at the length of the calendar.
TimeSpan SpanOfSeconds(std::int64_t count);

/// A span as a countdown shows it: fractions are dropped, days count as hours, and less than nothing is nothing.
struct SpanParts {
    std::int64_t hours = 0;
    int minutes = 0;
    int seconds = 0;
};
SpanParts SplitSpan(TimeSpan span);

/// "2031-04-05T06:07:08.0000000", with a closing "Z" when `isUtc`.
std::string FormatIsoTime(DateTime time, bool isUtc);

struct IsoTime {
    DateTime time;
    /// The text ended in "Z", or in an offset that has been taken off `time`.
    bool isUtc = false;
};
/// Reads that form; the fraction may be shorter or missing.
std::optional<IsoTime> ParseIsoTime(std::string_view text);

} // namespace Velloran
