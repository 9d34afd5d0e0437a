/*
 * Small text helpers for trimming, ASCII case mapping, comparison, number parsing and digit
 * grouping. The case functions build new strings, while Trim returns a view into the caller's
 * text, valid only as long as that text. IsBlank and the number parsers start from Trim, so they
 * agree on what counts as white space.
 */
#include "engine/core/Strings.h"

#include <algorithm>
#include <charconv>

namespace Velloran {
namespace {

constexpr std::string_view WhiteSpace = " \t\n\v\f\r";

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string Mapped(std::string_view text, char (*map)(char)) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), map);
    return result;
}

template <class Number>
std::optional<Number> Parse(std::string_view text) {
    text = Trim(text);
    // from_chars reads a minus but no plus, so one plus is dropped here. "+-5" keeps its plus and
    // fails, where it would otherwise read as -5.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    Number value{};
    const char* first = text.data();
    const char* end = first + text.size();
    const auto [stop, error] = std::from_chars(first, end, value);
    // Unless parsing stops at the very end, "12px" would pass as 12. Empty text fails through the
    // error code.
    if (error != std::errc{} || stop != end) return std::nullopt;
    return value;
}

} // namespace

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(WhiteSpace);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(WhiteSpace) - first + 1);
}

bool IsBlank(std::string_view text) {
    return Trim(text).empty();
}

std::string ToUpper(std::string_view text) {
    return Mapped(text, Upper);
}

std::string ToLower(std::string_view text) {
    return Mapped(text, Lower);
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, {}, Lower, Lower);
}

bool Contains(std::string_view text, std::string_view piece) {
    return text.find(piece) != std::string_view::npos;
}

std::optional<int> ParseInt(std::string_view text) {
    return Parse<int>(text);
}

std::optional<std::int64_t> ParseInt64(std::string_view text) {
    return Parse<std::int64_t>(text);
}

std::optional<float> ParseFloat(std::string_view text) {
    return Parse<float>(text);
}

std::string GroupDigits(int number) {
    std::string text = std::to_string(number);
    const std::size_t firstDigit = number < 0 ? 1 : 0;
    // Working from the back keeps the earlier positions valid. "-123456" gets a comma at 4, then
    // stops because 4 is not above 1 + 3, so none follows the sign.
    for (std::size_t end = text.size(); end > firstDigit + 3; end -= 3) text.insert(end - 3, ",");
    return text;
}

} // namespace Velloran
