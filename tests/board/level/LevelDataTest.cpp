/*
 * Tests how the text of a level becomes LevelData and how cell codes become bubbles and launcher
 * colours. The LevelFile tests write their text as an asset and read it back through ReadLevel, so
 * that defaults, limits and logged errors are checked along the whole way. The remaining tests
 * call the parsing functions directly on values in memory.
 */
#include <gtest/gtest.h>

#include "board/level/LevelData.h"
#include "support/TestApp.h"

namespace Velloran::Fizzlark {
namespace {

using Texts = std::vector<std::string>;

class LevelFile : public testing::Test {
protected:
    // Each call overwrites the same asset, so a test can read many texts in turn. The result is
    // empty when the text is refused.
    std::optional<LevelData> Read(std::string_view text) {
        app.WriteAsset("Levels/level_1234.json", text);
        return ReadLevel(1234);
    }

    TestApp app{[](Node&) {}};
};

TEST_F(LevelFile, GivesEveryField) {
    const LevelData level = Read(R"({
        "id": 7, "name": "Kite", "background": "bg_3", "grid": {"rows": 12, "cols": 9, "staggered": true},
        "layout": [{"cells": ["R", "-"]}, {"cells": ["B_ICE"]}], "palette": ["G", "y"], "baseCoinsReward": 60,
        "gemRewardFor3Stars": 2, "maxMoves": 25, "optimalMoves": 14, "visibleRows": 8, "difficulty": "hard",
        "starThresholds": [100, 200], "tip": "Aim high", "shooter": {"current": "R", "next": "G"},
        "winConditions": [{"type": "popcolor", "key": "R", "count": 20}, null]})")
                                .value();

    EXPECT_EQ((Texts{level.name, level.background, level.difficulty, level.tip}),
              (Texts{"Kite", "bg_3", "hard", "Aim high"}));
    EXPECT_EQ((std::vector{level.id, level.grid.rows, level.grid.cols, level.baseCoinsReward, level.gemRewardFor3Stars,
                           level.maxMoves, level.optimalMoves, level.visibleRows}),
              (std::vector{7, 12, 9, 60, 2, 25, 14, 8}));
    EXPECT_TRUE(level.grid.staggered);
    ASSERT_EQ(level.layout.size(), 2u);
    EXPECT_EQ(level.layout[0].cells, (Texts{"R", "-"}));
    EXPECT_EQ(level.palette, (Texts{"G", "y"}));
    EXPECT_EQ(level.starThresholds, (std::vector{100, 200}));
    EXPECT_EQ(level.shooter.current + level.shooter.next, "RG");
    // The null entry stays in the list as an empty optional, so the goals keep the positions they
    // have in the file.
    ASSERT_EQ(level.winConditions.size(), 2u);
    const WinConditionData goal = level.winConditions[0].value();
    EXPECT_EQ(std::tie(goal.type, goal.key, goal.count), std::tuple("popcolor", "R", 20));
    EXPECT_FALSE(level.winConditions[1]);
}

TEST_F(LevelFile, AFieldThatIsMissingOrOfTheWrongTypeTakesItsDefault) {
    // Keys are case-sensitive, so "ID" leaves id at 0. The number 4294967301 is 2^32 + 5 and would
    // pass for a plausible 5 if it were cut to 32 bits. A fraction or a number in quotes is not
    // accepted as an int, but true counts as 1.
    const LevelData level = Read(R"({
        "ID": 7, "name": 3, "grid": [4, 5], "maxMoves": "25", "optimalMoves": 2.5, "visibleRows": 4294967301,
        "baseCoinsReward": -1e300, "gemRewardFor3Stars": true, "palette": "R", "winConditions": {"type": "popice"},
        "layout": [7, {"cells": [1, null, "G"]}]})")
                                .value();

    EXPECT_EQ((std::vector{level.id, level.grid.rows, level.maxMoves, level.optimalMoves, level.visibleRows,
                           level.baseCoinsReward, level.gemRewardFor3Stars}),
              (std::vector{0, 0, 0, 0, 0, 0, 1}));
    EXPECT_TRUE(level.name.empty() && level.palette.empty() && level.winConditions.empty());
    // What is sound keeps its row and column.
    ASSERT_EQ(level.layout.size(), 2u);
    // The 7 in the layout still takes up row 0, and the cells 1 and null become empty codes, so
    // "G" stays in column 2.
    EXPECT_EQ(level.layout[1].cells, (Texts{"", "", "G"}));
    EXPECT_EQ(app.Problems(), "");
}

TEST_F(LevelFile, TextThatIsNotAnObjectIsAnErrorWithItsReason) {
    // Some of these are valid JSON with the wrong outermost type, others break off or hold a value
    // that cannot be stored. The 200,000 open brackets must end in an ordinary error too, not in a
    // crash.
    const std::pair<std::string, std::string> cases[] = {
        {"", "end of input"},
        {R"({"id": 1)", "end of input"},
        {"[1, 2]", "found array"},
        {"null", "found null"},
        {R"({"id": 1e999})", "overflow"},
        {"{\"name\": \"\xFF\"}", "UTF-8"},
        {std::string(200'000, '['), "end of input"},
    };
    for (const auto& [text, reason] : cases) {
        // Emptied for each case, since exactly one entry is expected from each read.
        app.log.clear();
        EXPECT_FALSE(Read(text)) << reason;
        ASSERT_EQ(app.log.size(), 1u) << reason;
        EXPECT_EQ(app.log[0].level, Log::Level::Error);
        EXPECT_TRUE(app.Logged("Levels/level_1234")) << app.Problems();
        EXPECT_TRUE(app.Logged(reason)) << reason << " in " << app.Problems();
    }
}

TEST_F(LevelFile, DeepNestingDoesNotOverflowTheStack) {
    // Here the brackets are closed, so the text is valid and maxMoves must still be read although
    // the cells are of no use.
    const std::string nest = std::string(200'000, '[') + std::string(200'000, ']');
    EXPECT_EQ(Read(R"({"maxMoves": 9, "layout": [{"cells": )" + nest + "}]}").value().maxMoves, 9);
}

TEST_F(LevelFile, OneThatWouldStallTheGameIsRefused) {
    // `most` is the largest number of items that is still accepted; one more must be refused for
    // `reason`.
    struct Case {
        std::string_view before, item, after;
        int most;
        std::string_view reason;
    };
    // What surrounds the items counts too. The closing {} is the hundredth goal after 99 items,
    // and the two braces use up 2 of the 1048576 bytes. In the layout it adds only an empty row,
    // and "-" is no bubble, so 2500 rows make 2500 bubbles.
    const Case cases[] = {
        {R"({"layout": [)", R"({"cells": ["-", "R"]},)", "{}]}", 2500, "2500 bubbles"},
        {R"({"winConditions": [)", "{},", "{}]}", 99, "100 goals"},
        {R"({"palette": [")", " ", R"("]})", 100, "a colour key"},
        {"{", " ", "}", (1 << 20) - 2, "1048576 bytes"},
    };
    for (const auto& [before, item, after, most, reason] : cases) {
        std::string text(before);
        for (int i = 0; i < most; ++i) text += item;
        EXPECT_TRUE(Read(text + std::string(after))) << reason;
        text += item;
        app.log.clear();
        EXPECT_FALSE(Read(text + std::string(after))) << reason;
        EXPECT_TRUE(app.Logged("'Levels/level_1234' is too large") && app.Logged(reason)) << app.Problems();
    }
}

TEST(CellCode, FollowsTheGrammar) {
    using enum BubbleType;
    // The type is the second part between underscores, in upper or lower case: "R__ICE" has an
    // empty one and stays Normal, and "B _ICE_X" ignores the third. Only the ends of a code are
    // trimmed. ROCK or WOOD alone takes the palette's first key, while lower-case "rock" is read
    // as a colour.
    const std::pair<std::string_view, CellContent> bubbles[] = {
        {"R", {"R", Normal}},      {" g ", {"g", Normal}},    {" - ", {"-", Normal}},  {"rock", {"rock", Normal}},
        {"B_ICE", {"B", Ice}},     {"Y_soap", {"Y", Soap}},   {"V_Dust", {"V", Dust}}, {"G_rock", {"G", Wood}},
        {"G_WOOD", {"G", Wood}},   {"ROCK", {"p", Wood}},     {" WOOD", {"p", Wood}},  {"R_X", {"R", Normal}},
        {"R__ICE", {"R", Normal}}, {"B _ICE_X", {"B ", Ice}}, {"R_", {"R", Normal}},
    };
    for (const auto& [code, content] : bubbles) EXPECT_EQ(ParseCellCode(code, {"p", "G"}), content) << code;
    for (const char* code : {"", "  ", "-", "_ICE", " _ICE"}) EXPECT_FALSE(ParseCellCode(code, {"p"})) << code;

    EXPECT_EQ(ParseCellCode("ROCK", {}), (CellContent{"R", Wood}));
    // A blank first key is not passed over in favour of the second, so this rock gets no colour
    // and there is no bubble.
    EXPECT_FALSE(ParseCellCode("ROCK", {" ", "G"}));
}

TEST(LauncherColors, ComeFromTheBoardAndThenThePaletteButNotFromRocks) {
    // In reading order, "y" gives Y and "B_ICE" gives B; rocks and the colourless "_ICE" add
    // nothing, and " Y " is a repeat. The palette then adds only G, as its blank is skipped and B
    // is already there.
    const LevelData level{.layout = {{{"y", "-", "B_ICE", "ROCK"}}, {{"O_wood", "_ICE", " Y ", ""}}},
                          .palette = {" g ", "", "b"}};
    EXPECT_EQ(LauncherColors(level), (Texts{"Y", "B", "G"}));
}

} // namespace
} // namespace Velloran::Fizzlark
