#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "engine/core/Service.h"
#include "engine/graphics/FontFile.h"

namespace Velloran {

/// The game's one face: the display font, a font of symbols for what that lacks, and both fattened to the same
/// chubby weight. Lengths are in ems. A font is opened when it is first needed.
class Typeface : public Service<Typeface> {
public:
    /// The height of capitals and digits in the font, before they are fattened.
    static constexpr float CapHeight = 0.7f;
    /// The asset of the font that all text is set in.
    static constexpr std::string_view DisplayFont = "Fonts/Display";

    struct Shape {
        std::vector<GlyphEdge> edges;
        /// How far the ink reaches beyond the edges.
        float fattening = 0;
    };

    /// How much a weight adds on every side of a letter.
    static float Fattening(bool bold);
    /// Nothing for a character that neither font has, which is logged the first time.
    static std::optional<float> Advance(char32_t code, bool bold);
    /// Whether either font has the character; asking logs nothing.
    static bool Has(char32_t code);
    static float Kerning(char32_t left, char32_t right);
    /// Placed so that the fattened letter stands on the baseline.
    static Shape ShapeOf(char32_t code, bool bold);

private:
    struct Letter {
        /// Null when it is missing.
        FontFile* font = nullptr;
        float advance = 0;
        /// Enlarged, and centred on the digits that it stands among.
        bool isSymbol = false;
        /// On top of the weight's.
        float fattening = 0;
        /// From the pen to where the font puts the letter.
        float shift = 0;
    };

    const Letter& Find(char32_t code);
    static void SpaceEvenly(Letter& letter, char32_t code);

    // Each is null when it could not be opened.
    std::optional<std::unique_ptr<FontFile>> display;
    std::optional<std::unique_ptr<FontFile>> symbols;
    std::unordered_map<char32_t, Letter> letters;
    std::unordered_map<std::uint64_t, float> kernings;
};

} // namespace Velloran
