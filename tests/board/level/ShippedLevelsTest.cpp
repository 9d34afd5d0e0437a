/*
 * Checks the game's own levels both by playing them and by looking over their data. A bot must win
 * each level with at least one of several seeds, and on each screen some of what a goal counts
 * must be in view at the start. Layout turns a level into a map from cells to bubbles, and the
 * checks of shape, fairness and likeness are questions put to that map. One more test makes sure
 * that the bot does not use what it is not supposed to see.
 */
#include <map>
#include <set>
#include <unordered_map>

#include <gtest/gtest.h>

#include "board/grid/BoardTags.h"
#include "bot/Playthrough.h"
#include "engine/core/Assets.h"
#include "engine/physics/Collider.h"

namespace Velloran::Fizzlark {
namespace {

// Has to equal the number of level files, which the last test compares; the levels to be played
// are numbered from 1 up to this.
constexpr int LevelCount = 50;

class ShippedLevel : public testing::TestWithParam<int> {};

TEST_P(ShippedLevel, IsWonByTheBot) {
    // Effects draw from the generator that deals the colours, so any change to them reshuffles every game. Even at
    // one win in three, this many seeds all fail less than once in 10,000 times.
    constexpr std::uint32_t Seeds = 24;
    for (std::uint32_t seed = 1; seed <= Seeds; ++seed) {
        SCOPED_TRACE(seed);
        Playthrough playthrough({.level = GetParam(), .seed = seed});
        const PlayResult result = playthrough.PlayToEnd();
        // Comes before the look at the result, so a game that logged a problem fails the test even
        // if it was won. The first win ends the test and the remaining seeds are not played.
        ASSERT_EQ(playthrough.Game().Problems(), "");
        if (result.IsWon()) return;
    }
    FAIL() << "the bot lost every game";
}

// Goals are not displayed, so the board must show what they count before a tall one has scrolled.
TEST_P(ShippedLevel, ShowsSomeOfWhatEachGoalCountsFromTheStart) {
    for (const Device& device : Screens::All) {
        SCOPED_TRACE(fmt::format("{}x{}", device.screen.x, device.screen.y));
        const TestGame game = LaunchLevel(GetParam(), 1, device);
        const float ceiling = Stage::FindTagged(BoardTags::Ceiling)->Get<Collider>()->Bounds().min.y;
        std::vector<const Bubble*> seen;
        for (const Bubble* bubble : game.Grid().GetAllBubbles()) {
            // A centre above the ceiling's lower edge belongs to a row that has not scrolled into
            // view yet.
            if (bubble->GetNode().Position().y < ceiling) seen.push_back(bubble);
        }
        const LevelData level = ReadLevel(GetParam()).value();
        for (const auto& entry : level.winConditions) {
            const WinConditionData& goal = entry.value();
            const auto counted = [&goal](const Bubble* bubble) {
                if (goal.type == "popice") return bubble->IsIntactIce();
                if (goal.type == "droprocks") return bubble->bubbleType == BubbleType::Wood;
                // Any type other than popcolor is true here, so for clearall any visible bubble
                // will do. A rock does not count for its colour.
                return goal.type != "popcolor" ||
                       (bubble->bubbleType != BubbleType::Wood && bubble->colorKey == goal.key);
            };
            EXPECT_TRUE(std::ranges::any_of(seen, counted)) << goal.type << " " << goal.key;
        }
    }
}

// testing::Range leaves out its end, so the 1 is added to include the last level.
INSTANTIATE_TEST_SUITE_P(All, ShippedLevel, testing::Range(1, LevelCount + 1), testing::PrintToStringParamName());

TEST(Bot, IsBlindToHiddenRowsDustSoapAndGoals) {
    const auto choices = [](const BoardRows& rows, const WinConditionData& goal) {
        TestGame game = TestGame::Level(rows, {.visibleRows = 3, .goals = {goal}});
        game.SetColors({"R"});
        std::vector<float> angles;
        // A new bot for each seed, so that the eight choices do not depend on one another.
        for (std::uint32_t seed = 1; seed <= 8; ++seed)
            angles.push_back(Bot(seed).Choose(game.Grid(), game.Launcher()).degrees);
        return angles;
    };
    // Five rows with three shown leave rows 0 and 1 hidden. The boards differ in the colours of
    // those two rows, and in the visible ones only by dust and soap, so equal angles mean that the
    // bot took none of it into account.
    const BoardRows plain{"G G G G G G G G G G G", "G G G G G G G G G G", "B R B B B B B B B R B",
                          "B R B - - - - B R B", "- R - - - - - - - R -"};
    const BoardRows loaded{"R R R R G G G G G G G", "R R R R G G G G G G", "B_DUST R B_DUST B B B B B B R B_SOAP",
                           "B_DUST R B_DUST - - - - B R B", "- R - - - - - - - R -"};
    EXPECT_EQ(choices(plain, {"clearall"}), choices(loaded, {"popcolor", "B", 3}));
}

/// A level's bubbles, to be looked over without playing it.
struct Layout {
    using Cells = std::vector<Cell>;

    explicit Layout(const LevelData& level) {
        for (int row = 0; const RowData& line : level.layout) {
            for (int col = 0; const std::string& code : line.cells) {
                // A code that gives no bubble leaves no entry in the map, but the column still
                // advances, so the bubbles after it keep their places.
                if (const auto content = ParseCellCode(code, level.palette)) bubbles[{col, row}] = *content;
                ++col;
            }
            ++row;
        }
    }

    Cells Where(const std::function<bool(const CellContent&)>& test) const {
        Cells cells;
        for (const auto& [cell, content] : bubbles) {
            if (test(content)) cells.push_back(cell);
        }
        return cells;
    }

    /// Whether a bubble that is not a rock is there.
    bool Holds(Cell cell) const {
        const auto found = bubbles.find(cell);
        return found != bubbles.end() && found->second.type != BubbleType::Wood;
    }

    Cells Of(BubbleType type) const {
        return Where([type](const CellContent& bubble) { return bubble.type == type; });
    }

    Cells Of(const std::string& key) const {
        return Where(
            [&](const CellContent& bubble) { return bubble.type != BubbleType::Wood && bubble.colorKey == key; });
    }

    /// Those of `cells` that are joined, through `cells` alone, to one in row 0 that is not a rock.
    Cells Hanging(Cells cells) const {
        // `held` is both the result and the queue of a breadth-first search. A cell is moved out
        // of `cells` when it is reached, so none is taken twice and the search must end.
        Cells held;
        const auto hold = [&](Cell cell) {
            if (std::erase(cells, cell) > 0) held.push_back(cell);
        };
        for (const auto& [cell, content] : bubbles) {
            if (cell.row == 0 && content.type != BubbleType::Wood) hold(cell);
        }
        // Goes by index because `hold` appends to the vector during the loop, which could leave an
        // iterator dangling.
        for (std::size_t next = 0; next < held.size(); ++next) std::ranges::for_each(NeighborCells(held[next]), hold);
        return held;
    }

    /// The share of the cells taken on either board that hold the same on both.
    double Likeness(const Layout& other) const {
        double same = 0;
        // Starts with the other board's cells and adds those taken only here. With 10 cells here,
        // 8 there and 6 in common, 12 are taken; if 3 of the 6 hold the same, the likeness is
        // 0.25.
        std::size_t taken = other.bubbles.size();
        for (const auto& [cell, content] : bubbles) {
            const auto found = other.bubbles.find(cell);
            if (found == other.bubbles.end())
                ++taken;
            else if (found->second == content)
                ++same;
        }
        return same / static_cast<double>(taken);
    }

    std::unordered_map<Cell, CellContent, CellHash> bubbles;
};

void ExpectWellFormed(const LevelData& level, const Layout& layout) {
    EXPECT_EQ(level.grid.rows, std::ssize(level.layout));
    for (int row = 0; const RowData& line : level.layout) {
        EXPECT_EQ(std::ssize(line.cells), level.grid.cols - (IsOddRow(row) ? 1 : 0)) << "row " << row;
        ++row;
    }
    // With every cell passed in, equal sizes mean that no bubble is loose from the start or hangs
    // from a rock in row 0 alone.
    EXPECT_EQ(layout.Hanging(layout.Where([](const CellContent&) { return true; })).size(), layout.bubbles.size());
    for (const std::string& color : LauncherColors(level)) {
        // The length is checked as well because find would also accept an empty key or a run of
        // letters such as "GB".
        EXPECT_TRUE(color.size() == 1 && std::string_view("RGBYOVP").find(color) != std::string_view::npos) << color;
        EXPECT_FALSE(layout.Of(color).empty()) << color << " is dealt, but is not on the board";
    }
    EXPECT_GT(level.optimalMoves, 0);
    EXPECT_LT(level.optimalMoves, level.maxMoves);
}

/// No goal is displayed, so each must be the job that the board suggests, and no drop may put it out of reach.
void ExpectFair(const WinConditionData& goal, const LevelData& level, const Layout& layout) {
    SCOPED_TRACE(goal.type);
    if (goal.type == "popice") {
        const Layout::Cells ice = layout.Of(BubbleType::Ice);
        // The goal asks for all the ice there is, so a single one that dropped without being
        // cracked could not be made up for.
        EXPECT_EQ(goal.count, std::ssize(ice));
        for (const Cell cell : ice) {
            if (cell.row <= 1) continue;
            for (const Cell above : NeighborCells(cell)) {
                if (above.row < cell.row) {
                    EXPECT_TRUE(layout.Holds(above)) << "ice that may drop whole at " << cell.col << ", " << cell.row;
                }
            }
        }
    } else if (goal.type == "droprocks") {
        EXPECT_EQ(goal.count, std::ssize(layout.Of(BubbleType::Wood)));
    } else if (goal.type == "popcolor") {
        const Layout::Cells wanted = layout.Of(goal.key);
        // One more than the board holds, so the player has to add to the colour: 12 on the board
        // make a goal of 13.
        EXPECT_EQ(goal.count, std::ssize(wanted) + 1);
        // Each wanted bubble must be joined to row 0 through its own colour, so that popping other
        // colours cannot cut it loose.
        EXPECT_EQ(layout.Hanging(wanted).size(), wanted.size()) << "some may drop, which does not count";
        // No colour that is dealt may outnumber the goal's, though it may equal it.
        for (const std::string& color : LauncherColors(level))
            EXPECT_LE(layout.Of(color).size(), wanted.size()) << color;
    } else {
        EXPECT_EQ(goal.type, "clearall");
    }
}

TEST(ShippedLevels, AreSound) {
    const TestApp app([](Node&) {});
    ASSERT_EQ(Assets::List("Levels", ".json").size(), LevelCount);

    std::vector<Layout> layouts;
    std::map<BubbleType, int> firstLevelWith;
    std::set<std::string> goalKinds;
    for (int number = 1; number <= LevelCount; ++number) {
        SCOPED_TRACE(LevelAssetPath(number));
        const LevelData level = ReadLevel(number).value();
        const Layout layout(level);
        ExpectWellFormed(level, layout);
        for (const auto& goal : level.winConditions) {
            ExpectFair(goal.value(), level, layout);
            goalKinds.insert(goal->type);
        }
        // Runs before this layout joins the list, since compared with itself it would have a
        // likeness of 1.
        for (const Layout& earlier : layouts) EXPECT_LT(layout.Likeness(earlier), 0.5);
        // try_emplace leaves an existing entry alone, and the levels come in rising order, so each
        // type keeps the first level that has it.
        for (const auto& [cell, content] : layout.bubbles) firstLevelWith.try_emplace(content.type, number);
        layouts.push_back(layout);
    }
    // These are the four kinds that ExpectFair accepts, so each of them must occur in some level.
    EXPECT_EQ(goalKinds.size(), 4);
    EXPECT_EQ(firstLevelWith[BubbleType::Ice], 16);
    EXPECT_EQ(firstLevelWith[BubbleType::Wood], 26);

    // The second hint comes a second after the second shot. Row 0 never drops, so its runs must each be popped.
    const LevelData lesson = ReadLevel(1).value();
    std::vector<std::string> runs = lesson.layout.front().cells;
    // Repeats are merged before the gaps are removed. In the other order R - R would become one
    // run, although the gap keeps the two apart.
    runs.erase(std::unique(runs.begin(), runs.end()), runs.end());
    std::erase(runs, "-");
    EXPECT_GE(runs.size(), 5);
    EXPECT_EQ(LauncherColors(lesson).size(), 3);
}

} // namespace
} // namespace Velloran::Fizzlark
