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

} // namespace

Character First(std::string_view text) {
    if (text.empty()) return {};
    constexpr Character Stray{Replacement, 1};
    const auto lead = static_cast<unsigned char>(text.front());
    const auto bytes = static_cast<std::size_t>(std::countl_one(lead));
    if (bytes == 0) return {lead, 1};
    if (bytes == 1 || bytes > std::min(MaxBytes, text.size())) return Stray;

    char32_t code = lead & (0x7Fu >> bytes);
    for (const char next : text.substr(1, bytes - 1)) {
        if ((next & 0xC0) != 0x80) return Stray;
        code = code << 6 | static_cast<char32_t>(next & 0x3F);
    }
    if (code < SmallestCode[bytes] || code > LargestCode || IsSurrogate(code)) return Stray;
    return {code, bytes};
}

std::size_t LastLength(std::string_view text) {
    std::size_t bytes = std::min(MaxBytes, text.size());
    while (bytes > 1 && First(text.substr(text.size() - bytes)).bytes != bytes) --bytes;
    return bytes;
}

} // namespace Velloran::Utf8
