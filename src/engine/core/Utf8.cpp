/*
 * Decodes UTF-8 one character at a time, from either end of a text. First does all the validation,
 * and LastLength tries it on the text's tail, so both share one rule for what is well formed. A
 * malformed sequence takes up one byte, so a loop over the text still moves on.
 */
#include "engine/core/Utf8.h"

#include <algorithm>
#include <array>
#include <bit>

namespace Velloran::Utf8 {
namespace {

constexpr std::size_t MaxBytes = 4;
/// By length in bytes; a smaller code has a shorter form, and only that one is allowed.
constexpr std::array<char32_t, MaxBytes + 1> SmallestCode{0, 0, 0x80, 0x800, 0x10000};
constexpr char32_t LargestCode = 0x10FFFF;

bool IsSurrogate(char32_t code) {
    return code >= 0xD800 && code <= 0xDFFF;
}

struct CodeRange {
    char32_t first;
    char32_t last;
};

/// Unicode's default-ignorable code points.
constexpr CodeRange Ignorable[] = {
    {0x00AD, 0x00AD}, {0x034F, 0x034F}, {0x061C, 0x061C},   {0x115F, 0x1160},   {0x17B4, 0x17B5},   {0x180B, 0x180F},
    {0x200B, 0x200F}, {0x202A, 0x202E}, {0x2060, 0x206F},   {0x3164, 0x3164},   {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},
    {0xFFA0, 0xFFA0}, {0xFFF0, 0xFFF8}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
};

} // namespace

Character First(std::string_view text) {
    if (text.empty()) return {};
    constexpr Character Stray{Replacement, 1};
    const auto lead = static_cast<unsigned char>(text.front());
    // The count of leading one bits is 0 for ASCII, 1 for a continuation byte and the sequence's
    // length for a lead byte.
    const auto bytes = static_cast<std::size_t>(std::countl_one(lead));
    if (bytes == 0) return {lead, 1};
    if (bytes == 1 || bytes > std::min(MaxBytes, text.size())) return Stray;

    // The mask strips the length bits: 0xE2 has three, so 0x7F >> 3 leaves 0x2. With 0x82 and 0xAC
    // following, the code becomes 0x20AC.
    char32_t code = lead & (0x7Fu >> bytes);
    for (const char next : text.substr(1, bytes - 1)) {
        if ((next & 0xC0) != 0x80) return Stray;
        code = code << 6 | static_cast<char32_t>(next & 0x3F);
    }
    if (code < SmallestCode[bytes] || code > LargestCode || IsSurrogate(code)) return Stray;
    return {code, bytes};
}

bool IsIgnorable(char32_t code) {
    return std::ranges::any_of(Ignorable,
                               [code](const CodeRange& range) { return code >= range.first && code <= range.last; });
}

std::size_t LastLength(std::string_view text) {
    // Longest first: a tail counts only when First takes all of it. A stray byte ends at 1, empty
    // text at 0.
    std::size_t bytes = std::min(MaxBytes, text.size());
    while (bytes > 1 && First(text.substr(text.size() - bytes)).bytes != bytes) --bytes;
    return bytes;
}

} // namespace Velloran::Utf8
