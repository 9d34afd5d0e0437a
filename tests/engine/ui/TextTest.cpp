/*
 * Checks text by what gets drawn: tests set up a label, a world text, a debug box or a text field,
 * run frames with `app.Step` and look at the vertices in `Drawn`, six to a quad. The field tests
 * add keys, taps and typed bytes to the label fixture, and compare the text that the field stores
 * with the text that its label shows, which may be cut short, and with the edits reported as
 * ended. The glyph painter is tested alone, without an app.
 */
#include <random>

#include <glm/common.hpp>
#include <gtest/gtest.h>

#include "engine/core/Utf8.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/DebugBox.h"
#include "engine/graphics/GlyphCache.h"
#include "engine/graphics/GlyphPainter.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/WorldText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextField.h"
#include "support/Allocations.h"
#include "support/Ink.h"
#include "support/UiFixture.h"

namespace Velloran {
namespace {

constexpr std::size_t VerticesPerQuad = 6;
constexpr Vec2 ScreenCenter{270, 480};

// Starts from the first vertex, as starting from zero would stretch the box to the origin. No
// vertices give an empty box there.
Rect BoundsOf(std::span<const DeviceVertex> vertices) {
    Vec2 low = vertices.empty() ? Vec2{0, 0} : vertices.front().position;
    Vec2 high = low;
    for (const DeviceVertex& vertex : vertices) {
        low = glm::min(low, vertex.position);
        high = glm::max(high, vertex.position);
    }
    return {low, high - low};
}

/// A label in the middle of the screen.
class Text : public testing::Test {
protected:
    Text() { label.GetRect().SetSize({400, 100}); }

    TestApp app{[](Node& root) { root.AddChild("Canvas").Add<Canvas>(); }};
    // Needs `app` to be built first, as its scene makes the canvas looked up here.
    Node& node = Stage::FindNode("Canvas")->AddChild("Text");
    Label& label = node.Add<Label>();
};

TEST(GlyphPainter, GrowsAShapeWithRoundCornersAndCanLeaveItHollow) {
    const GlyphEdge square[] = {{{0, 0}, {0, 10}}, {{0, 10}, {10, 10}}, {{10, 10}, {10, 0}}, {{10, 0}, {0, 0}}};
    const auto ink = [&](std::optional<float> hollow, Int2 at) {
        const auto [pixels, corner] = PaintGlyph(square, 5.5f, hollow);
        return pixels.At(at.x - corner.x, at.y - corner.y).a;
    };
    EXPECT_EQ(ink({}, {5, 5}), 255);
    EXPECT_EQ(ink({}, {14, 5}), 255);
    // The side at 10 grows by 5.5 to 15.5 and cuts pixel 15 in half, hence 128.
    EXPECT_EQ(ink({}, {15, 5}), 128);
    // Even the nearest point of this pixel is about 5.66 from the corner at (10, 10), so a round
    // corner leaves it clear where a square one would fill it.
    EXPECT_EQ(ink({}, {14, 14}), 0);
    EXPECT_EQ(ink(1, {5, 5}), 0);
    EXPECT_EQ(ink(1, {12, 5}), 255);
}

TEST_F(Text, OutlinesGoUnderAllLettersAndFadeWithThem) {
    label.SetText("a<color=#00f>b</color>");
    label.SetStyle({.color = Color::Hex(0xFF0000), .outlineWidth = 0.2f, .outlineColor = Color::Hex(0x00FF00)});
    label.SetAlpha(0.2f);
    app.Step();

    // Both outlines come before both letters, so the second outline cannot cover the first letter.
    // The tag recolours only the letter, and 0.2 of 255 is 51.
    const Rgba8 expected[] = {{0, 255, 0, 51}, {0, 255, 0, 51}, {255, 0, 0, 51}, {0, 0, 255, 51}};
    ASSERT_EQ(Drawn().size(), std::size(expected) * VerticesPerQuad);
    for (std::size_t i = 0; i < Drawn().size(); ++i) EXPECT_EQ(Drawn()[i].color, expected[i / VerticesPerQuad]) << i;
}

TEST_F(Text, DigitsAreCentredAndOnWholePixels) {
    label.SetText("80");
    // Off the pixel grid, so that whole positions have to come from rounding.
    label.GetRect().SetAnchoredPosition({0.3f, 0.3f});
    for (const float size : {31.0f, 77.0f, 200.0f}) {
        label.SetStyle({.size = size, .bold = true});
        app.Step(2);
        EXPECT_LT(Distance(BoundsOf(Drawn()).Center(), ScreenCenter), 1 + size / 200) << size;
        for (const DeviceVertex& vertex : Drawn()) EXPECT_EQ(vertex.position, glm::round(vertex.position));
    }
}

TEST_F(Text, APulseIsPaintedAtAFewSizesAndEndsCrisp) {
    label.SetText("8");
    app.Step();
    for (int frame = 1; frame <= 100; ++frame) {
        // A hundred scales from 1.01 to 2, for which five paintings at most must do.
        node.SetLocalScale(1 + static_cast<float>(frame) / 100);
        app.Step();
    }
    // The scale now rests, and the quad must match its texture texel for pixel.
    app.Step();
    EXPECT_LE(GlyphCache::PaintCount(), 5);
    EXPECT_EQ(BoundsOf(Drawn()).size, Vec2(Graphics::LastFrame().Runs().front().texture->Size()));
}

TEST_F(Text, ASteadyFrameAllocatesNothing) {
    constexpr std::string_view Words = "Some <b>words</b> that wrap onto a second line";
    label.SetStyle({.wrap = true, .outlineWidth = 0.2f, .shadow = TextShadow{}});
    const auto frame = [&] {
        label.SetText(Words);
        label.color.a *= 0.9f;
        DebugBox::Text({{0, 0}, {300, 50}}, Words, 18);
        app.Step();
    };
    // The first two frames may allocate; only the third is counted.
    frame();
    frame();
    EXPECT_EQ(CountAllocations(frame), 0);
}

TEST_F(Text, TheGlyphCacheStaysBounded) {
    label.SetText("W");
    for (float size = 600; size < 700; ++size) {
        label.SetStyle({.size = size});
        app.Step(2);
        ASSERT_LT(GlyphCache::PixelCount(), GlyphCache::PixelBudget * 1.1);
    }
    // Shows that the sizes were really painted: reusing one picture would keep the cache small
    // without testing its budget.
    EXPECT_GE(GlyphCache::PaintCount(), 100);
}

TEST_F(Text, AnyBytesAndAnySizeAreSafe) {
    const std::string_view pieces[] = {"<b>", "</b>", "<color=#f00>", "</color>", "<", " ", "\n", "∞", "\xF0\x9F", "W"};
    const float sizes[] = {48, 0, -3, 1e-9f, 1e30f, std::nanf(""), std::numeric_limits<float>::infinity()};
    // A fixed seed repeats the same texts in each run, so a failure can be reproduced.
    std::mt19937 random(1);
    for (int round = 0; round < 70; ++round) {
        std::string text;
        for (int i = 0; i < 200; ++i) {
            text += pieces[random() % std::size(pieces)];
            if (random() % 4 == 0) text += static_cast<char>(random());
        }
        label.SetText(text);
        // The periods 7, 2 and 3 share no factor, so 42 rounds go through each mix of size,
        // wrapping and shrinking.
        label.SetStyle({.size = sizes[round % 7], .wrap = round % 2 == 0, .shrinkToFit = round % 3 == 0});
        app.Step();
        EXPECT_TRUE(round % 7 != 0 || !Drawn().empty());
    }
    EXPECT_EQ(app.Logged("exception"), 0);
}

TEST_F(Text, WorldTextIsCentredOnItsNodeAndGraded) {
    Stage::Root().AddChild("Camera").Add<Camera>();
    auto& word = Stage::Root().AddChild("Word").Add<WorldText>();
    word.GetNode().SetPosition({1, 2});
    word.SetText("H");
    word.SetStyle({.size = 3, .gradient = TextGradient::Vertical(Colors::White, Color::Hex(0xFF0000))});
    app.Step();

    // (1, 2) in the world is thus 96 to the right of the middle and 192 above it, at pixel (366,
    // 672).
    constexpr float PixelsPerUnit = 96;
    const Rect bounds = BoundsOf(Drawn());
    EXPECT_LT(Distance(bounds.Center(), ScreenCenter + Vec2{1, 2} * PixelsPerUnit), 1.2f);
    EXPECT_NEAR(bounds.size.y, 0.32f * PixelsPerUnit, 2);
    for (const DeviceVertex& vertex : Drawn()) {
        // White is at the top and y grows upwards, so green is full above the middle and gone
        // below.
        EXPECT_EQ(vertex.color.g, vertex.position.y > bounds.Center().y ? 255 : 0);
    }
}

TEST_F(Text, TheDebugBoxLastsOneFrameAndHoldsItsText) {
    const Rect area{{20, 18}, {304, 120}};
    DebugBox::Box(area, Colors::Black);
    DebugBox::Text(area,
                   "<b>PERF DEBUG</b>\nFPS <color=#7CFF8A>162.5</color> | Avg 16.0ms | Worst 116.0ms\n"
                   "Bubbles 120 | GC0 0 | Mem 48 MB\nCap uncapped | VSync off\nSpikes silent | Press ` to toggle",
                   18);
    app.Step();
    ASSERT_GT(Drawn().size(), 100 * VerticesPerQuad);
    const Rect box = BoundsOf(Drawn().first(VerticesPerQuad));
    // Debug areas count down from the top: the box ends at 18 + 120 = 138, so its lower edge is
    // drawn at 960 - 138 = 822.
    EXPECT_EQ(box, (Rect{{20, 960 - 138}, area.size}));
    const Rect text = BoundsOf(Drawn().subspan(VerticesPerQuad));
    // A glyph's picture has a clear rim.
    EXPECT_NEAR(text.min.x, box.min.x, 2);
    EXPECT_TRUE(box.Contains(text.Max() - 2.0f) && box.Contains(text.min + 2.0f));

    app.Step();
    EXPECT_TRUE(Drawn().empty());
}

class Field : public Text {
protected:
    Field() {
        label.takesHits = true;
        field.EditEnded.Attach(app, [this](const std::string& text) { ended.push_back(text); });
    }

    /// Return, Escape, a tap elsewhere, and the field switched off.
    std::vector<std::function<void()>> WaysOut() {
        // Switching off stays last, as one test goes through the list without switching the node
        // on again.
        return {
            [this] { app.PressKey(Key::Return); },
            [this] { app.PressKey(Key::Escape); },
            [this] {
                app.Tap({5, 5});
            },
            [this] { node.SetActive(false); },
        };
    }

    TextField& field = node.Add<TextField>(label);
    std::vector<std::string> ended;
};

TEST_F(Field, EditsWholeCharactersAtTheCaret) {
    field.SetText("aé∞");
    app.Type("unheard");
    // Left of the letters, so the caret goes before the first one.
    app.Tap(ScreenCenter - Vec2{90, 0});
    app.Type("1");
    EXPECT_EQ(field.Text(), "1aé∞");

    // Right passes a, and Delete then takes é with both its bytes. At the end Delete finds nothing
    // and Backspace takes ∞. Left goes back before a, so Backspace takes 1, and the last one finds
    // nothing.
    const std::pair<Key, std::string_view> steps[] = {
        {Key::Right, "1aé∞"},   {Key::Delete, "1a∞"}, {Key::End, "1a∞"},     {Key::Delete, "1a∞"},
        {Key::Backspace, "1a"}, {Key::Left, "1a"},    {Key::Backspace, "a"}, {Key::Backspace, "a"},
    };
    for (const auto& [key, text] : steps) {
        app.PressKey(key);
        EXPECT_EQ(label.Text(), text);
    }
    // The tag stays as plain letters and the rest is dropped: with the a that makes four.
    app.Type("<b>\n\t\xFF");
    EXPECT_EQ(field.Text(), "<b>a");
    EXPECT_EQ(label.Layout().Letters().size(), 4u);

    // Typing is refused once the label's 400 units are nearly full, rather than the letters being
    // shrunk.
    app.Type(std::string(1000, 'W'));
    EXPECT_NEAR(label.Layout().Size().x, 375, 25);
    EXPECT_EQ(label.Layout().EmSize(), label.Style().size);
}

// A letter that neither font has is kept as typed and shows as a mark of its own, which is no fault of ours to log; a
// mark without a shape would take no room and never be seen, so it is passed over.
TEST_F(Field, ShowsALetterThatNoFontHasAndPassesOverMarksWithoutAShape) {
    std::string hidden;
    for (int i = 0; i < 100; ++i) hidden += "\u200B";
    // The last case has to stay last: the checks after the loop look at what it leaves in the
    // label.
    const std::tuple<std::string, std::string_view, std::size_t> cases[] = {
        {"\u2060\uFEFF\u00AD\u200D\uFE0F", "", 0},
        {"Ann\u200BMarie", "AnnMarie", 8},
        {"Z" + hidden + "Typed", "ZTyped", 6},
        {"\uFE19b\u05E9\u05DC\u05D5\u05DD", "\uFE19b\u05E9\u05DC\u05D5\u05DD", 6},
    };
    for (const auto& [typed, kept, letters] : cases) {
        field.SetText("");
        app.Click(node);
        app.Type(typed);
        app.PressKey(Key::Return);
        EXPECT_EQ(field.Text(), kept);
        EXPECT_EQ(label.Layout().Letters().size(), letters) << kept;
    }
    EXPECT_EQ(label.Layout().Letters().back().character.code, Utf8::Replacement);
    // Layout units to screen pixels, to show that the marks leave ink across more than nine tenths
    // of the width.
    const float scale = label.GetRect().ScreenRect().size.x / label.GetRect().Width();
    EXPECT_GT(InkOnScreen(label).size.x, label.Layout().Size().x * scale * 0.9f);

    // Nor do they take room when they come from elsewhere.
    field.SetText("W" + hidden);
    app.Click(node);
    app.Type(std::string(1000, 'W'));
    EXPECT_LE(label.Layout().Size().x, label.GetRect().Width());
    EXPECT_GT(label.Layout().Size().x, label.GetRect().Width() * 0.8f);
    EXPECT_EQ(app.Problems(), "");
}

// Letter by letter, as a keyboard sends them: a narrower letter after one that was refused would make a text that was
// never typed.
TEST_F(Field, TypingStopsAtTheFirstLetterThatDoesNotFitUntilSomethingIsErased) {
    field.SetText("");
    app.Click(node);
    // Ends at the first refusal, when the field falls behind what was sent; a hundred letters are
    // the stop should nothing be refused.
    for (std::string typed; field.Text() == typed && typed.size() < 100;) {
        for (const char* letter : {"m", "W"}) {
            app.Type(letter);
            typed += letter;
        }
    }
    const std::string full = field.Text();
    ASSERT_FALSE(full.empty());
    for (const char* narrower : {"i", "l", "il", "."}) app.Type(narrower);
    EXPECT_EQ(field.Text(), full);

    app.PressKey(Key::Backspace);
    app.Type("i");
    // One byte is one letter here, as only ASCII was typed.
    EXPECT_EQ(field.Text(), full.substr(0, full.size() - 1) + "i");
}

// However it got there: cut short, never drawn smaller or beyond the field, and kept whole until it is edited.
TEST_F(Field, AStoredTextThatDoesNotFitIsShownCutShortAndEditedAsShown) {
    const std::string stored = std::string(1'000'000, 'W');
    // The first is too wide; the second is short but has a second line.
    for (const std::string& text : {stored, std::string("Pip\nPip")}) {
        field.SetText(text);
        app.Step();
        EXPECT_TRUE(label.Text().ends_with("…")) << label.Text().substr(0, 40);
        EXPECT_LE(label.Layout().Size().x, label.GetRect().Width());
        EXPECT_EQ(label.Layout().LineCount(), 1);
        EXPECT_EQ(label.Layout().EmSize(), label.Style().size);
        EXPECT_EQ(field.Text(), text);
    }

    field.SetText(stored);
    const std::string shown = label.Text();
    app.Click(node);
    app.Type("i");
    app.PressKey(Key::Return);
    // The i finds no room, yet typing it counts as an edit, so the field now holds what was shown
    // less the mark. `EXPECT_TRUE` keeps a failure from printing a million letters.
    EXPECT_TRUE(field.Text() + "…" == shown) << shown.substr(0, 40);
    EXPECT_EQ(ended.size(), 1u);
    EXPECT_TRUE(ended.front() == field.Text());
}

// Looking is not editing: moving the caret changes nothing.
TEST_F(Field, AStoredTextThatDoesNotFitIsKeptWholeUntilALetterIsTypedOrErased) {
    const std::string stored = "Bartholomew Montgomery-Featherstonehaugh";
    for (const auto& leave : WaysOut()) {
        node.SetActive(true);
        field.SetText(stored);
        ended.clear();
        const std::string shown = label.Text();
        app.Click(node);
        for (const Key key : {Key::Left, Key::Home, Key::Right, Key::End}) app.PressKey(key);
        app.Type("\u200B\n");
        leave();
        EXPECT_EQ(ended, std::vector<std::string>{stored});
        EXPECT_EQ(field.Text(), stored);
        EXPECT_EQ(label.Text(), shown);
    }

    // The last way out switched it off.
    node.SetActive(true);
    const std::string cut = label.Text().substr(0, label.Text().size() - std::string_view("…").size());
    const std::tuple<Key, Key, std::string> erasures[] = {
        {Key::End, Key::Backspace, cut.substr(0, cut.size() - 1)},
        {Key::Home, Key::Delete, cut.substr(1)},
    };
    // Erasing starts from the shown text, so the hidden rest is lost along with one letter.
    for (const auto& [place, erase, left] : erasures) {
        field.SetText(stored);
        app.Click(node);
        app.PressKey(place);
        app.PressKey(erase);
        app.PressKey(Key::Escape);
        EXPECT_EQ(field.Text(), left);
    }
}

TEST_F(Field, EveryWayOutEndsTheEditOnceAndTurnsTypingOff) {
    for (const auto& leave : WaysOut()) {
        field.SetText("");
        ended.clear();
        app.Click(node);
        EXPECT_TRUE(app.textEntry.active);
        app.Type("Pip");
        leave();
        // After the end, neither typing nor another tap may change the text or report the edit
        // again.
        app.Type("!");
        EXPECT_FALSE(app.textEntry.active);
        app.Tap({5, 5});
        EXPECT_EQ(ended, std::vector<std::string>{"Pip"});
    }
}

} // namespace
} // namespace Velloran
