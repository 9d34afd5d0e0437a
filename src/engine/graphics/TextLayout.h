#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/graphics/TextStyle.h"
#include "engine/graphics/TextTags.h"

namespace Velloran {

/// How far the style's outline reaches beyond the letters, in ems.
float OutlineReach(const TextStyle& style);

/// Where each letter of a text goes in a box. Laying out again reuses the memory.
class TextLayout {
public:
    struct Letter {
        TaggedCharacter character;
        /// On the baseline, from the bottom left of the box.
        Vec2 pen{0, 0};
    };

    void Arrange(std::string_view text, const TextStyle& style, Vec2 boxSize);

    /// Those that leave ink, in reading order.
    std::span<const Letter> Letters() const { return letters; }
    /// The style's size, or less when the text had to shrink.
    float EmSize() const { return emSize; }
    int LineCount() const { return static_cast<int>(lines.size()); }
    /// The widest line, and the height of all lines.
    Vec2 Size() const;
    /// Where the first line begins, on its baseline.
    Vec2 Start() const { return start; }
    /// What the lines take in the box, from the ascent of the first to the descent of the last, outlines not counted.
    Rect LinesBox() const { return linesBox; }

private:
    // Both in ems.
    struct Step {
        /// Towards the character before it on the same line.
        float kerning = 0;
        float advance = 0;
    };
    struct Line {
        std::size_t begin = 0;
        std::size_t end = 0;
        float width = 0;
        bool splitsWord = false;
    };

    void Measure(const TextStyle& style);
    void BreakLines(const TextStyle& style, float boxWidth);
    /// In ems.
    void BreakAt(float maxWidth);
    Line TakeLine(std::size_t begin, float maxWidth) const;
    bool Fits(Vec2 boxSize) const;
    float FirstBaseline(const TextStyle& style, float boxHeight) const;
    void Place(const TextStyle& style, Vec2 boxSize);

    std::vector<TaggedCharacter> characters;
    std::vector<Step> steps;
    std::vector<Line> lines;
    std::vector<Letter> letters;
    float emSize = 0;
    Vec2 start{0, 0};
    Rect linesBox;
};

} // namespace Velloran
