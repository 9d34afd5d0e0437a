/*
 * Turns UTF-8 text into characters that carry the boldness and colour in force where they stand.
 * ReadTaggedText works from the front and offers what is left to OpenTags at each step: a tag that
 * is obeyed changes the open state and is skipped, and anything else is decoded as one character
 * and dressed with that state. The state lives for a single call, so nothing left open reaches the
 * next text.
 */
#include "engine/graphics/TextTags.h"

#include <array>
#include <charconv>

#include "engine/core/Strings.h"
#include "engine/core/Utf8.h"

namespace Velloran {
namespace {

// Counts both angle brackets; the longest hex form, such as <color=#11223344>, takes 17. It also
// bounds the search for '>' after a stray '<'.
constexpr std::size_t MaxTagLength = 24;
constexpr std::size_t MaxColorDepth = 16;
constexpr std::string_view ColorTagStart = "color=";

struct NamedColor {
    std::string_view name;
    Color color;
};

constexpr std::array<NamedColor, 12> NamedColors{{
    {"black", Colors::Black},
    {"blue", Color::Hex(0x0000FF)},
    {"cyan", Color::Hex(0x00FFFF)},
    {"green", Color::Hex(0x008000)},
    {"grey", Color::Hex(0x808080)},
    {"lime", Color::Hex(0x00FF00)},
    {"magenta", Color::Hex(0xFF00FF)},
    {"orange", Color::Hex(0xFFA500)},
    {"purple", Color::Hex(0x800080)},
    {"red", Color::Hex(0xFF0000)},
    {"white", Colors::White},
    {"yellow", Colors::Yellow},
}};

// One digit per channel for lengths 3 and 4, two for 6 and 8. Five digits choose a width of 2 and
// then match neither 6 nor 8, so they are refused. Alpha stays 1 when it is not given.
std::optional<Color> ParseHexColor(std::string_view digits) {
    const std::size_t width = digits.size() > 4 ? 2 : 1;
    if (digits.size() != 3 * width && digits.size() != 4 * width) return std::nullopt;
    std::array<float, 4> channels{1, 1, 1, 1};
    for (std::size_t i = 0; i * width < digits.size(); ++i) {
        const char* first = digits.data() + i * width;
        unsigned value = 0;
        // Parsing stops at the first character that is no hex digit, so "1g" ends one short and is
        // refused.
        if (std::from_chars(first, first + width, value, 16).ptr != first + width) return std::nullopt;
        // Both widths reach the same shades: 8 / 15 equals 0x88 / 255.
        channels[i] = static_cast<float>(value) / (width == 1 ? 15.0f : 255.0f);
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

class OpenTags {
public:
    /// Obeys the tag that `text` begins with and gives its length; 0 when there is none.
    std::size_t Read(std::string_view text) {
        if (!text.starts_with('<')) return 0;
        const std::size_t end = text.substr(0, MaxTagLength).find('>');
        // For "<b>", `end` is 2, the tag is "b" and the length is 3.
        return end != std::string_view::npos && Obey(text.substr(1, end - 1)) ? end + 1 : 0;
    }

    TaggedCharacter Dress(char32_t code) const {
        return {code, boldDepth > 0, colorDepth > 0 ? std::optional(colors[colorDepth - 1]) : std::nullopt};
    }

private:
    bool Obey(std::string_view tag) {
        if (tag == "/b") return Close(boldDepth);
        if (tag == "/color") return Close(colorDepth);
        if (tag == "b") {
            ++boldDepth;
            return true;
        }
        // The depth is tested before anything is stored, which keeps the write below inside
        // `colors`.
        if (!tag.starts_with(ColorTagStart) || colorDepth == MaxColorDepth) return false;
        const std::optional<Color> color = ParseColor(tag.substr(ColorTagStart.size()));
        if (color) colors[colorDepth++] = *color;
        return color.has_value();
    }

    static bool Close(std::size_t& depth) {
        // The depth is unsigned and would wrap round below zero. False makes the closing tag show
        // as text.
        if (depth == 0) return false;
        --depth;
        return true;
    }

    std::size_t boldDepth = 0;
    std::size_t colorDepth = 0;
    std::array<Color, MaxColorDepth> colors;
};

} // namespace

std::optional<Color> ParseColor(std::string_view text) {
    if (text.starts_with('#')) return ParseHexColor(text.substr(1));
    for (const auto& [name, color] : NamedColors) {
        if (EqualsIgnoreCase(text, name)) return color;
    }
    return std::nullopt;
}

void ReadTaggedText(std::string_view text, bool obeyTags, std::vector<TaggedCharacter>& characters) {
    characters.clear();
    OpenTags tags;
    while (!text.empty() && characters.size() < MaxTextCharacters) {
        // On 0 only the '<' is taken as a character, and reading goes on right behind it.
        if (const std::size_t tagLength = obeyTags ? tags.Read(text) : 0) {
            text.remove_prefix(tagLength);
            continue;
        }
        const auto [code, bytes] = Utf8::First(text);
        characters.push_back(tags.Dress(code));
        text.remove_prefix(bytes);
    }
}

} // namespace Velloran
