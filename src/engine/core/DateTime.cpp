/*
 * Does calendar sums and converts ISO times, on ticks counted from the start of year 1. Parsing
 * checks the fixed shape first, then the ranges of the fields, then the fraction and zone, and
 * last whether the moment is on the calendar. Sums are clamped to the calendar, while `FromTicks`
 * and `ParseIsoTime` refuse what lies outside it.
 */
#include "engine/core/DateTime.h"

#include <algorithm>

#include <fmt/core.h>

#include "engine/core/Strings.h"

namespace Velloran {
namespace {

using namespace std::chrono;

constexpr sys_days FirstDay = year{1} / January / 1;
constexpr TimeSpan UnixEpoch = sys_days{} - FirstDay;
constexpr TimeSpan LastMoment = sys_days{year{10000} / January / 1} - FirstDay - TimeSpan{1};

TimeSpan WithinCalendarLength(TimeSpan span) {
    // The full length already takes any date to an end of the calendar, so cutting a longer span
    // changes no sum. It keeps the addition within 64 bits.
    return std::clamp(span, -LastMoment, LastMoment);
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

/// In `pattern`, '#' stands for any digit.
bool Matches(std::string_view text, std::string_view pattern) {
    // The lengths must agree too, so a text that was cut short does not match.
    return std::ranges::equal(text, pattern, [](char c, char p) { return p == '#' ? IsDigit(c) : c == p; });
}

int Field(std::string_view text, std::size_t start, std::size_t length) {
    return ParseInt(text.substr(start, length)).value_or(0);
}

/// Takes a point and the digits after it off the front of `text`.
TimeSpan TakeFraction(std::string_view& text) {
    // A point without a digit stays in the text, where `ParseZoneOffset` then refuses it.
    if (text.size() < 2 || text[0] != '.' || !IsDigit(text[1])) return {};
    TimeSpan fraction{0};
    TimeSpan place = seconds{1};
    for (text.remove_prefix(1); !text.empty() && IsDigit(text.front()); text.remove_prefix(1)) {
        // For ".25" the places are 1,000,000 and 100,000 ticks, which gives 2,500,000. After seven
        // digits the place is 0, so further digits are taken off but add nothing.
        place /= 10;
        fraction += place * (text.front() - '0');
    }
    return fraction;
}

std::optional<TimeSpan> ParseZoneOffset(std::string_view zone) {
    if (zone.empty() || zone == "Z") return TimeSpan{0};
    if (!Matches(zone, "+##:##") && !Matches(zone, "-##:##")) return std::nullopt;
    const TimeSpan offset = hours{Field(zone, 1, 2)} + minutes{Field(zone, 4, 2)};
    return zone.front() == '+' ? offset : -offset;
}

} // namespace

std::optional<DateTime> DateTime::FromTicks(std::int64_t ticks) {
    if (ticks < 0 || ticks > LastMoment.count()) return std::nullopt;
    return DateTime(TimeSpan{ticks});
}

DateTime DateTime::FromUnixTime(TimeSpan since1970) {
    return DateTime(UnixEpoch) + since1970;
}

TimeSpan DateTime::UnixTime() const {
    return sinceYearOne - UnixEpoch;
}

DateTime DateTime::operator+(TimeSpan span) const {
    return DateTime(std::clamp(sinceYearOne + WithinCalendarLength(span), TimeSpan{0}, LastMoment));
}

DateTime DateTime::operator-(TimeSpan span) const {
    // Clamped before the sign is turned, as the lowest 64-bit value has no positive counterpart.
    return *this + -WithinCalendarLength(span);
}

TimeSpan SpanOfSeconds(std::int64_t count) {
    // The limit is applied in seconds, because turning a huge count into ticks multiplies it by
    // ten million and could overflow.
    constexpr std::int64_t Longest = ceil<seconds>(LastMoment).count();
    return seconds{std::clamp(count, -Longest, Longest)};
}

SpanParts SplitSpan(TimeSpan span) {
    // Rounding down turns half a second below zero into -1, which is then raised to 0. A total of
    // 90,061 gives 25 hours, 1 minute and 1 second.
    const std::int64_t total = std::max<std::int64_t>(floor<seconds>(span).count(), 0);
    return {total / 3600, static_cast<int>(total / 60 % 60), static_cast<int>(total % 60)};
}

std::string FormatIsoTime(DateTime time, bool isUtc) {
    const TimeSpan sinceYearOne{time.Ticks()};
    const days wholeDays = floor<days>(sinceYearOne);
    const year_month_day date{FirstDay + wholeDays};
    const SpanParts clock = SplitSpan(sinceYearOne - wholeDays);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}{}", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), clock.hours,
                       clock.minutes, clock.seconds, (sinceYearOne % seconds{1}).count(), isUtc ? "Z" : "");
}

std::optional<IsoTime> ParseIsoTime(std::string_view text) {
    constexpr std::string_view Pattern = "####-##-##T##:##:##";
    text = Trim(text);
    if (!Matches(text.substr(0, Pattern.size()), Pattern)) return std::nullopt;

    const year_month_day date = year{Field(text, 0, 4)} / Field(text, 5, 2) / Field(text, 8, 2);
    const hours hour{Field(text, 11, 2)};
    const minutes minute{Field(text, 14, 2)};
    const seconds second{Field(text, 17, 2)};
    // `ok` knows the length of each month, so 30 February is refused here.
    if (!date.ok() || hour > 23h || minute > 59min || second > 59s) return std::nullopt;

    text.remove_prefix(Pattern.size());
    const TimeSpan fraction = TakeFraction(text);
    const auto offset = ParseZoneOffset(text);
    if (!offset) return std::nullopt;

    // An offset ahead of UTC is taken off: 12:00 at +02:00 is 10:00 UTC.
    const TimeSpan reading = sys_days{date} - FirstDay + hour + minute + second + fraction - *offset;
    // The offset can push a valid date off the calendar: 00:30 at +01:00 on the first day of year
    // 1 is refused.
    const auto time = DateTime::FromTicks(reading.count());
    if (!time) return std::nullopt;
    // What is left of `text` is the zone, so an empty rest means that none was given.
    return IsoTime{*time, !text.empty()};
}

} // namespace Velloran
