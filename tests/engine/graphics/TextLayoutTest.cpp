/*
 * Checks how text becomes placed letters, from bytes to characters, from tags to bold and colour,
 * and from words to lines, and how the fonts supply the shapes. Small helpers turn each result
 * into a short string or a list of numbers, so that most cases are rows of input and expected
 * output. Whatever measures or arranges text needs a running app, so those tests make one first.
 * Box widths come from measured words and not from fixed numbers, so the tests of line breaks do
 * not hang on exact letter widths.
 */
#include <algorithm>
#include <optional>

#include <gtest/gtest.h>

#include "engine/core/Utf8.h"
#include "engine/graphics/TextLayout.h"
#include "engine/graphics/Typeface.h"
#include "support/TestApp.h"

namespace Velloran {
namespace {

/// The characters, with the bold ones in capitals and an "r" before the red ones.
std::string Spell(std::string_view text, bool obeyTags = true) {
    std::vector<TaggedCharacter> characters;
    ReadTaggedText(text, obeyTags, characters);
    std::string spelt;
    for (const auto& [code, bold, color] : characters) {
        if (color == Color::Hex(0xFF0000)) spelt += 'r';
        spelt += static_cast<char>(bold ? code - 'a' + 'A' : code);
    }
    return spelt;
}

TextLayout Arranged(std::string_view text, const TextStyle& style = {}, Vec2 box = {0, 0}) {
    TextLayout layout;
    layout.Arrange(text, style, box);
    return layout;
}

float Width(std::string_view text, const TextStyle& style = {}) {
    return Arranged(text, style).Size().x;
}

/// The letters, with a bar wherever they go on in a lower line.
std::string Lines(const TextLayout& layout) {
    std::string spelt;
    float baseline = layout.Start().y;
    for (const auto& [character, pen] : layout.Letters()) {
        // Lower lines have a smaller y. The baseline moves on with each letter, so a drop over
        // several empty lines still gives one bar. Spaces are not among the letters and leave no
        // trace.
        if (pen.y < std::exchange(baseline, pen.y)) spelt += '|';
        spelt += static_cast<char>(character.code);
    }
    return spelt;
}

TEST(Utf8, ReadsWellFormedSequencesAndTakesOtherBytesOneByOne) {
    // The malformed rows are a lone continuation byte, two cut sequences, an overlong form, a
    // surrogate, a code above U+10FFFF and an impossible first byte. Each yields the replacement
    // and uses up one byte, so reading always moves on.
    const std::tuple<std::string_view, char32_t, std::size_t> cases[] = {
        {"a", 'a', 1},
        {"é", 0xE9, 2},
        {"∞", 0x221E, 3},
        {"💡", 0x1F4A1, 4},
        {"\x80", Utf8::Replacement, 1},
        {"\xE2\x88", Utf8::Replacement, 1},
        {"\xE2\x88z", Utf8::Replacement, 1},
        {"\xC0\xAF", Utf8::Replacement, 1},
        {"\xED\xA0\x80", Utf8::Replacement, 1},
        {"\xF4\x90\x80\x80", Utf8::Replacement, 1},
        {"\xFF\x80\x80\x80\x80\x80\x80\x80", Utf8::Replacement, 1},
    };
    for (const auto& [text, code, bytes] : cases) {
        EXPECT_EQ(Utf8::First(text).code, code) << text;
        EXPECT_EQ(Utf8::First(text).bytes, bytes) << text;
        // Reading from the end has to agree. The x in front shows that it stops at the start of
        // the last character.
        EXPECT_EQ(Utf8::LastLength("x" + std::string(text)), bytes) << text;
    }
}

TEST(TextTags, NestAndAnythingMalformedIsPlainText) {
    // Tags stack: d is still bold after the inner close, and c is red again once blue ends. A tag
    // left open holds to the end, and a stray "<" does not spoil the tag after it.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"a<b>b<b>c</b>d</b>e", "aBCDe"},
        {"<color=red>a<color=#00f>b</color>c</color>d", "rabrcd"},
        {"<color=#f00>a<b>b", "rarB"},
        {"<color=#FF0000ff>a", "ra"},
        {"<<b>a</b>>", "<A>"},
    };
    for (const auto& [text, spelt] : cases) EXPECT_EQ(Spell(text), spelt);
    for (const std::string_view plain : {"1 < 2 > 0", "<b", "</b>", "</color>", "<i>a</i>", "<color=>", "<color=#>",
                                         "<color=#12>", "<color=#12345>", "<color=#-12>", "<color=mauve>"}) {
        EXPECT_EQ(Spell(plain), plain);
    }
    EXPECT_EQ(Spell("<b>a</b>", false), "<b>a</b>");
    EXPECT_EQ(Spell(std::string(1'000'000, '<')).size(), MaxTextCharacters);
}

TEST(TextLayout, WrapsAtSpacesAndSplitsOnlyAWordThatIsTooLong) {
    TestApp app([](Node&) {});
    // Exactly as wide as two words and their space. Four letters of a long word fit and a fifth
    // does not, which is why "oooooo" splits after four.
    const Vec2 box{Width("oo oo"), 500};
    const std::tuple<std::string_view, std::string_view, int> cases[] = {
        {"oo oo", "oooo", 1},
        {"oo oo oo", "oooo|oo", 2},
        {"oo   ooo", "oo|ooo", 2},
        {"oooooo", "oooo|oo", 2},
        {"oo oo  \no", "oooo|o", 2},
        {"o\r\n\no", "o|o", 3},
        {"", "", 1},
    };
    for (const auto& [text, lines, count] : cases) {
        const TextLayout layout = Arranged(text, {.wrap = true}, box);
        EXPECT_EQ(Lines(layout), lines) << text;
        EXPECT_EQ(layout.LineCount(), count) << text;
    }
    EXPECT_EQ(Lines(Arranged("oo oo oo", {}, box)), "oooooo");
    // Not even one letter fits, yet each line takes one, so that the wrapping comes to an end.
    EXPECT_EQ(Lines(Arranged("ab", {.wrap = true}, {0, 0})), "a|b");
}

TEST(TextLayout, BalancesTheLinesOfAWrappedTextWhenAsked) {
    TestApp app([](Node&) {});
    const Vec2 box{Width("oo oo oo"), 500};
    // A line break in the text stands, and no balancing adds a line.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"oo oo oo", "oooooo"},
        {"oo oo oo oo", "oooo|oooo"},
        {"ooo o oo oo", "oooo|oooo"},
        {"oo oo oo\noo", "oooooo|oo"},
    };
    for (const auto& [text, lines] : cases) {
        EXPECT_EQ(Lines(Arranged(text, {.wrap = true, .balance = true}, box)), lines) << text;
    }
}

TEST(TextLayout, KernsAlignsAndShrinks) {
    TestApp app([](Node&) {});
    EXPECT_LT(Width("To"), Width("T") + Width("o") - 1);
    EXPECT_GT(Width("<b>Play</b>"), Width("Play") + 1);

    const Vec2 box{400, 100};
    EXPECT_FLOAT_EQ(Arranged("Play", {.align = TextAlign::Left}, box).Start().x, 0);
    // A line that ends at the right edge begins at the box width less its own.
    EXPECT_FLOAT_EQ(Arranged("Play", {.align = TextAlign::Right}, box).Start().x, 400 - Width("Play"));

    // The text fits already, so its size stays as it is.
    EXPECT_EQ(Arranged("Play", {.shrinkToFit = true}, box).EmSize(), 48);
    for (const bool wrap : {false, true}) {
        const TextLayout layout = Arranged("Simply unbelievable!", {.wrap = wrap, .shrinkToFit = true}, {200, 100});
        EXPECT_EQ(layout.LineCount(), wrap ? 2 : 1);
        // From 189.9 to 200.1: the text nearly fills the width of 200 and does not pass it, on one
        // line or two.
        EXPECT_NEAR(layout.Size().x, 195, 5.1);
    }
}

// Marks that steer how letters join, break or look have no shape of their own; what follows them stands where it would
// without them.
TEST(TextLayout, MarksWithoutAShapeTakeNoRoom) {
    TestApp app([](Node&) {});
    const TextLayout plain = Arranged("AnnMarie");
    const std::string_view marks[] = {"\u200B", "\u200C", "\u200D", "\u200E", "\u202E",     "\u2060",      "\uFEFF",
                                      "\u00AD", "\u034F", "\u061C", "\uFE0F", "\U000E0041", "\u200B\u200B"};
    for (const std::string_view mark : marks) {
        SCOPED_TRACE(static_cast<std::uint32_t>(Utf8::First(mark).code));
        const TextLayout marked = Arranged("Ann" + std::string(mark) + "Marie");
        // The marks add no letter. This has to hold before the loop, which uses one index for both
        // lists.
        ASSERT_EQ(Lines(marked), "AnnMarie");
        for (std::size_t i = 0; i < plain.Letters().size(); ++i) {
            EXPECT_EQ(marked.Letters()[i].pen, plain.Letters()[i].pen) << i;
        }
    }
    std::string hidden = "Z";
    for (int i = 0; i < 100; ++i) hidden += "\u200B";
    // A long run of marks must not part Z from T either: the width is that of the two side by
    // side.
    EXPECT_FLOAT_EQ(Width(hidden + "Typed"), Width("ZTyped"));
    EXPECT_EQ(app.Problems(), "");
}

/// The codes of the letters.
std::u32string Codes(const TextLayout& layout) {
    std::u32string codes;
    for (const auto& letter : layout.Letters()) codes += letter.character.code;
    return codes;
}

/// From the right end of each letter's ink to the left end of the next one's, in ems.
std::vector<float> GapsBetweenInk(std::string_view text, bool bold) {
    const TextLayout layout = Arranged(text, {.bold = bold});
    std::vector<float> gaps;
    std::optional<float> previousEnd;
    for (const auto& [character, pen] : layout.Letters()) {
        const Typeface::Shape shape = Typeface::ShapeOf(character.code, bold);
        const auto [left, right] =
            std::ranges::minmax(shape.edges, {}, [](const GlyphEdge& edge) { return edge.to.x; });
        const float penX = pen.x / layout.EmSize();
        if (previousEnd) gaps.push_back(penX + left.to.x - shape.fattening - *previousEnd);
        previousEnd = penX + right.to.x + shape.fattening;
    }
    return gaps;
}

// The display font spaces its digits unevenly: the 4 stands apart, so that "44:23" read as "4 4:23".
TEST(Typeface, SpacesTheDigitsEvenly) {
    TestApp app([](Node&) {});
    constexpr float Tolerance = 0.005f;
    for (const bool bold : {false, true}) {
        for (const std::string_view number : {"1234185", "4404", "9074", "4141", "5678"}) {
            const std::vector<float> gaps = GapsBetweenInk(number, bold);
            const auto [narrowest, widest] = std::ranges::minmax(gaps);
            EXPECT_NEAR(narrowest, widest, Tolerance) << number << (bold ? " in bold" : "");
        }
        // A countdown's colon is no digit, and keeps its own room on either side.
        const std::vector<float> countdown = GapsBetweenInk("44:23", bold);
        // The gaps are 4 to 4, 4 to colon, colon to 2, and 2 to 3, so the first and last lie
        // between digits and the middle two beside the colon.
        EXPECT_NEAR(countdown[0], countdown[3], Tolerance);
        EXPECT_NEAR(countdown[1], countdown[2], Tolerance);
    }
}

// A letter that neither font has shows as a byte that is not UTF-8 does, so that it is seen to be there.
TEST(Typeface, FallsBackToSymbolsAndReplacesWhatIsMissing) {
    TestApp app([](Node&) {});
    EXPECT_EQ(Arranged("∞💡").Letters().size(), 2u);
    EXPECT_EQ(app.Problems(), "");
    const TextLayout missing = Arranged("a\U0010FFFDb\U0010FFFD");
    EXPECT_EQ(Codes(missing), U"a\uFFFDb\uFFFD");
    // The literal is split because b is a hex digit and would otherwise be read as part of the
    // escape before it.
    EXPECT_FLOAT_EQ(missing.Size().x, Width("a\xFF"
                                            "b\xFF"));
    // The character occurs twice in the text but is reported once.
    EXPECT_EQ(app.Logged("U+10FFFD"), 1);
    // The player's own words lack no letter by any fault of the game's.
    EXPECT_EQ(Codes(Arranged("שלום سلام", {.reportsMissingLetters = false})),
              U"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD");
    // Still the one message from above: the eight letters of the last text were replaced without a
    // report.
    EXPECT_EQ(app.Logged("No font"), 1);

    app.WriteAsset("Fonts/Symbols.ttf", "not a font");
    // The restart makes the app meet the broken font afresh.
    app.Restart();
    EXPECT_EQ(Lines(Arranged("ab")), "ab");
    // Plain letters do not need the symbol font, so its damage has not been noticed yet.
    EXPECT_EQ(app.Logged("Fonts/Symbols"), 0);
    // Without that font the two symbols leave no letter at all, not even the replacement, and the
    // damage is logged once for both.
    EXPECT_EQ(Lines(Arranged("a💡b💣")), "ab");
    EXPECT_EQ(app.Logged("Fonts/Symbols"), 1);
}

} // namespace
} // namespace Velloran
