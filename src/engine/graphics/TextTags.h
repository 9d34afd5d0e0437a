#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace Velloran {

/// A character, with what the tags around it ask for.
struct TaggedCharacter {
    char32_t code = 0;
    bool bold = false;
    std::optional<Color> color;
};

/// More than a screen can show; the rest of a text is ignored.
inline constexpr std::size_t MaxTextCharacters = 4096;

/// A name such as "yellow", or "#rgb", "#rgba", "#rrggbb" or "#rrggbbaa".
std::optional<Color> ParseColor(std::string_view text);

/// Fills `characters` from UTF-8 text. <b>...</b> and <color=...>...</color> nest, and one left open lasts to the end.
/// A malformed tag, or one that closes nothing, is plain text.
void ReadTaggedText(std::string_view text, bool obeyTags, std::vector<TaggedCharacter>& characters);

} // namespace Velloran
