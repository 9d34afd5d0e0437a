#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Nothing here depends on the locale; letter case and white space are ASCII's.
namespace Velloran {

std::string_view Trim(std::string_view text);
bool IsBlank(std::string_view text);
std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
bool Contains(std::string_view text, std::string_view piece);

/// White space around the number and a leading sign are accepted; anything else, or a number out of range, is not.
std::optional<int> ParseInt(std::string_view text);
std::optional<std::int64_t> ParseInt64(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);

/// "12,345".
std::string GroupDigits(int number);

constexpr std::string_view BoolText(bool value) {
    return value ? "True" : "False";
}

} // namespace Velloran
