#include "engine/graphics/TextLayout.h"

#include "engine/core/Utf8.h"
#include "engine/graphics/Typeface.h"

namespace Velloran {
namespace {

// In ems.
constexpr float Ascent = 0.95f;
constexpr float Descent = 0.25f;
constexpr float LineHeight = Ascent + Descent;
constexpr float WidestOutline = 0.36f;
/// A line that is short of room by a rounding error still fits.
constexpr float Slack = 0.001f;

/// Letters make some room for their outlines, but not so much that the outlines of a word come apart.
constexpr float SpacingPerOutline = 0.3f;
/// How near balanced lines come to the narrowest width that holds them, in ems.
constexpr float BalanceTolerance = 0.01f;
constexpr float ShrinkStep = 0.96f;
constexpr float SmallestShrink = 0.25f;

/// Control codes, and the marks that steer a shaping that this layout does not do. The fonts give some of them a glyph,
/// and the shaper that kerns hides it by taking its advance back from the next letter, which then overlapped.
bool IsUnseen(char32_t code) {
    return (Utf8::IsControl(code) && code != '\n') || Utf8::IsIgnorable(code);
}

bool HasLetter(char32_t code, const TextStyle& style) {
    return style.reportsMissingLetters ? Typeface::Advance(code, false).has_value() : Typeface::Has(code);
}

float ShareOfSpareWidthOnLeft(TextAlign align) {
    if (align == TextAlign::Left) return 0;
    return align == TextAlign::Center ? 0.5f : 1;
}

float Spacing(const TextStyle& style) {
    return OutlineReach(style) * SpacingPerOutline;
}

} // namespace

float OutlineReach(const TextStyle& style) {
    return Clamp01(style.outlineWidth) * WidestOutline;
}

void TextLayout::Arrange(std::string_view text, const TextStyle& style, Vec2 boxSize) {
    ReadTaggedText(text, style.tags, characters);
    Measure(style);
    emSize = style.size > 0 && std::isfinite(style.size) ? style.size : 0;
    BreakLines(style, boxSize.x);
    for (float shrink = ShrinkStep; style.shrinkToFit && shrink >= SmallestShrink && !Fits(boxSize);
         shrink *= ShrinkStep) {
        emSize *= ShrinkStep;
        BreakLines(style, boxSize.x);
    }
    Place(style, boxSize);
}

Vec2 TextLayout::Size() const {
    float widest = 0;
    for (const Line& line : lines) widest = std::max(widest, line.width);
    return Vec2{widest, static_cast<float>(lines.size()) * LineHeight} * emSize;
}

void TextLayout::Measure(const TextStyle& style) {
    for (TaggedCharacter& character : characters) {
        if (character.code == '\t') character.code = ' ';
        character.bold |= style.bold;
        // Shown as a byte that is not UTF-8 is, so that it is seen to be there.
        const bool isShaped = character.code != '\n' && !IsUnseen(character.code);
        if (isShaped && !HasLetter(character.code, style)) character.code = Utf8::Replacement;
    }
    // Without the font of symbols, even the replacement is missing.
    std::erase_if(characters, [](const TaggedCharacter& character) {
        return IsUnseen(character.code) || (character.code != '\n' && !Typeface::Has(character.code));
    });

    steps.assign(characters.size(), {});
    char32_t previous = '\n';
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const char32_t code = characters[i].code;
        if (code != '\n') {
            steps[i].kerning = previous == '\n' ? 0 : Typeface::Kerning(previous, code) + Spacing(style);
            steps[i].advance = *Typeface::Advance(code, characters[i].bold);
        }
        previous = code;
    }
}

void TextLayout::BreakLines(const TextStyle& style, float boxWidth) {
    const float maxWidth = style.wrap && emSize > 0 ? boxWidth / emSize : std::numeric_limits<float>::infinity();
    BreakAt(maxWidth);
    if (!style.wrap || !style.balance || lines.size() < 2 || std::ranges::any_of(lines, &Line::splitsWord)) return;

    // The narrowest width that takes no more lines, found by halving; the widest line is a width that does.
    const std::size_t count = lines.size();
    float tooNarrow = 0;
    float enough = std::ranges::max(lines, {}, &Line::width).width;
    while (enough - tooNarrow > BalanceTolerance) {
        const float middle = (tooNarrow + enough) / 2;
        BreakAt(middle);
        (lines.size() == count && std::ranges::none_of(lines, &Line::splitsWord) ? enough : tooNarrow) = middle;
    }
    BreakAt(enough);
}

void TextLayout::BreakAt(float maxWidth) {
    lines.clear();
    for (std::size_t begin = 0; begin <= characters.size();) {
        const Line& line = lines.emplace_back(TakeLine(begin, maxWidth));
        begin = line.end;
        if (line.splitsWord) continue;
        // The spaces at which a line wraps go with it.
        while (begin < characters.size() && characters[begin].code == ' ') ++begin;
        if (begin == characters.size() || characters[begin].code == '\n') ++begin;
    }
}

TextLayout::Line TextLayout::TakeLine(std::size_t begin, float maxWidth) const {
    Line line{begin, begin};
    std::optional<Line> wholeWords;
    for (; line.end < characters.size() && characters[line.end].code != '\n'; ++line.end) {
        const bool isFirst = line.end == begin;
        if (!isFirst && characters[line.end].code == ' ' && characters[line.end - 1].code != ' ') wholeWords = line;
        const float width = line.width + (isFirst ? 0 : steps[line.end].kerning) + steps[line.end].advance;
        if (!isFirst && width > maxWidth + Slack) {
            line.splitsWord = true;
            return wholeWords.value_or(line);
        }
        line.width = width;
    }
    return line;
}

bool TextLayout::Fits(Vec2 boxSize) const {
    // The room above and below the letters may stick out.
    const Vec2 needed = Size() - Vec2{Slack, LineHeight - 1} * emSize;
    return needed.x <= boxSize.x && needed.y <= boxSize.y && std::ranges::none_of(lines, &Line::splitsWord);
}

float TextLayout::FirstBaseline(const TextStyle& style, float boxHeight) const {
    const float toLastBaseline = static_cast<float>(lines.size() - 1) * LineHeight;
    if (style.verticalAlign == TextVerticalAlign::Top) return boxHeight - Ascent * emSize;
    if (style.verticalAlign == TextVerticalAlign::Bottom) return (toLastBaseline + Descent) * emSize;
    const float capHeight = Typeface::CapHeight + 2 * Typeface::Fattening(style.bold);
    return (boxHeight + (toLastBaseline - capHeight) * emSize) / 2;
}

void TextLayout::Place(const TextStyle& style, Vec2 boxSize) {
    letters.clear();
    Vec2 pen{0, FirstBaseline(style, boxSize.y)};
    const Vec2 size = Size();
    linesBox = {{(boxSize.x - size.x) * ShareOfSpareWidthOnLeft(style.align), pen.y + Ascent * emSize - size.y}, size};
    for (const Line& line : lines) {
        pen.x = (boxSize.x - line.width * emSize) * ShareOfSpareWidthOnLeft(style.align);
        if (&line == &lines.front()) start = pen;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            if (i != line.begin) pen.x += steps[i].kerning * emSize;
            if (characters[i].code != ' ') letters.push_back({characters[i], pen});
            pen.x += steps[i].advance * emSize;
        }
        pen.y -= LineHeight * emSize;
    }
}

} // namespace Velloran
