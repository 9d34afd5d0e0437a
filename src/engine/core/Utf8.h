#pragma once

#include <cstddef>
#include <string_view>

// Any bytes are safe here: each one that is not part of a well-formed sequence counts as a character of its own.
namespace Velloran::Utf8 {

/// What such a byte reads as.
inline constexpr char32_t Replacement = 0xFFFD;

struct Character {
    char32_t code = 0;
    std::size_t bytes = 0;
};

/// The character that `text` begins with; no bytes long when the text is empty.
Character First(std::string_view text);
/// How many bytes the character that `text` ends with takes.
std::size_t LastLength(std::string_view text);

/// Line breaks, tabs and the other codes that have no shape.
constexpr bool IsControl(char32_t code) {
    return code < 0x20 || (code >= 0x7F && code < 0xA0);
}

/// The marks that only steer how letters join, break or look, such as the zero-width space, the joiners, the direction
/// marks and the variation selectors: text that takes no notice of them shows them as nothing at all.
bool IsIgnorable(char32_t code);

} // namespace Velloran::Utf8
