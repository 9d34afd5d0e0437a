/*
 * Tests the board as a whole, from the geometry of its cells through snapping and single turns to
 * powerups, overlapping turns and waves. Most tests build a level from rows of codes, where "-" is
 * an empty cell, then act through `Shoot` or a call on the grid, let the game settle and compare
 * the board with the rows expected. Empty cells at the end of a row, and empty rows at the end of
 * the board, are left out of those. `Tally` listens to the events that the board and the referee
 * raise, for tests in which counts matter more than places.
 */
#include <set>

#include <gtest/gtest.h>

#include "board/grid/GridDebug.h"
#include "board/grid/GridManager.h"
#include "board/level/WinConditionTracker.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/graphics/DebugDraw.h"
#include "engine/graphics/WorldText.h"
#include "scenes/gameplay/BubbleTemplate.h"
#include "support/Allocations.h"
#include "support/TestGame.h"

namespace Velloran::Fizzlark {
namespace {

/// What the board has told the world so far.
struct Tally : Object {
    int turns = 0;
    int popped = 0;
    int dropped = 0;

    // Counts only what happens after it is made. The handlers hold `this`, so a copy would stay at
    // its counts while the original went on.
    explicit Tally(const TestGame& game) {
        game.Grid().TurnResolved.Attach(*this, [this] { ++turns; });
        game.Referee().OnBubblesPopped.Attach(*this, [this](int count, Vec2) { popped += count; });
        game.Referee().OnBubblesDropped.Attach(*this, [this](int count, Vec2) { dropped += count; });
    }
};

std::string Repeat(std::string_view code, int times) {
    std::string row;
    // The space left at the end lets a caller append more codes directly, as in `Repeat("R", 8) +
    // "- - G"`.
    for (int i = 0; i < times; ++i) row += fmt::format("{} ", code);
    return row;
}

int GoalCount(const TestGame& game, int goal) {
    return game.Referee().WinTracker().GetProgress(goal).current;
}

// The bubble is not launched; it waits at `position` until the test hands it to one of the attach
// calls, which makes the point of contact exact.
Ref<Bubble> ShotAt(const TestGame& game, Vec2 position, const std::string& colorKey = "P") {
    Node& node = Stage::Root().Instantiate(BubbleTemplate(), position);
    node.SetLocalScale(game.Grid().BubbleScale());
    node.Get<Bubble>()->AssignColorByKey(colorKey);
    return node.Get<Bubble>();
}

/// An empty board of size-1 cells from the world's origin, so that a test can aim at exact halves.
GridManager& UnitGrid(const TestGame& game, int cols) {
    GridManager& grid = game.Grid();
    // Some tests call this once per case on the same game, so the bubbles of the case before must
    // go first.
    for (Bubble* bubble : grid.GetAllBubbles()) bubble->GetNode().Destroy();
    grid.gridRoot->SetPosition({0, 0});
    grid.SetBubbleSize(1);
    grid.ConfigureGridBounds({.cols = cols});
    return grid;
}

// ---- The model

TEST(Cell, OddRowsAreShiftedAndLeanTheOtherWay) {
    // An odd row is shifted by half a cell, here 0.25, and rows are 0.86 of a cell apart: 0.43 for
    // one row at size 0.5, 0.86 for two.
    EXPECT_EQ(CellToLocal({0, 1}, 0.5f), Vec2(0.25f, -0.43f));
    EXPECT_EQ(CellToLocal({2, 2}, 0.5f), Vec2(1, -0.86f));
    using Ring = std::array<Cell, 6>;
    // Above and below, an odd row touches its own column and the next, an even row its own and the
    // one before. The order matters too, as it settles ties when a shot snaps.
    EXPECT_EQ(NeighborCells({3, 1}), (Ring{{{2, 1}, {4, 1}, {3, 0}, {3, 2}, {4, 0}, {4, 2}}}));
    EXPECT_EQ(NeighborCells({3, 2}), (Ring{{{2, 2}, {4, 2}, {3, 1}, {3, 3}, {2, 1}, {2, 3}}}));
    // The cell itself, 6 around it and 12 around those.
    EXPECT_EQ(CellsWithin({0, 0}, 2).size(), 19u);
    EXPECT_EQ(CellsWithin({0, 0}, 2, 0).size(), 12u);
}

TEST(Grid, AnswersQueriesAndFreesACellOnlyForTheBubbleInIt) {
    TestGame game = TestGame::Level({"R G R B", "B ROCK R", "G Y - -"});
    GridManager& grid = game.Grid();
    EXPECT_EQ(grid.GetBubblesByColor("R").size(), 3u);
    EXPECT_TRUE(grid.GetBubblesByColor("r").empty());
    EXPECT_EQ(grid.GetBubblesInRadius({0, 0}, 1), (std::vector{game.At({0, 0}), game.At({1, 0}), game.At({0, 1})}));
    EXPECT_EQ(grid.GetNeighborsPublic(game.At({0, 2})), (std::vector{game.At({1, 2}), game.At({0, 1})}));
    // The first call may grow the buffer; only the second has to do without allocating.
    grid.GetAllBubblesNonAlloc();
    EXPECT_EQ(CountAllocations([&] { grid.GetAllBubblesNonAlloc(); }), 0);

    // V takes the cell while the old bubble still exists. Removing the old one afterwards must not
    // empty a cell that is no longer its own.
    Bubble* replaced = game.At({1, 0});
    grid.SpawnGridBubble(BubbleTemplate(), {1, 0}, "V");
    grid.RemoveFromGrid(replaced);
    grid.RemoveFromGrid(game.At({0, 0}));
    // Destroying the node must free the cell as well, without a call to `RemoveFromGrid`.
    game.At({3, 0})->GetNode().Destroy();
    EXPECT_EQ(game.Board(), Rows({"- V R", "B ROCK R", "G Y"}));
    for (const Bubble* bubble : grid.GetAllBubbles()) EXPECT_EQ(grid.BubbleAt(bubble->GetCell()), bubble);

    grid.GetNode().Add<GridDebug>().grid = grid;
    game.Step();
    const auto& circles = DebugDraw::LastFrame().circles;
    // One circle for each cell: 8 even rows of 11 and 7 odd rows of 10, 158 in all.
    EXPECT_EQ(std::ranges::count(circles, grid.bubbleSize / 2, &DebugDraw::CircleShape::radius), 8 * 11 + 7 * 10);
}

// ---- Snapping

TEST(Snap, TheCeilingGivesTheNearestColumnInBounds) {
    // A half goes to the even column, so 2.5 gives 2 and 3.5 gives 4. Beyond the edges the column
    // is clamped: 9.7 would round to 10, but the last of ten columns is 9. The bubbles stay
    // between cases, which is why 4.3 finds column 4 taken.
    const std::pair<float, Cell> cases[] = {
        {2.5f, {2, 0}}, {3.5f, {4, 0}}, {9.7f, {9, 0}}, {-0.6f, {0, 0}}, {4.3f, {5, 0}} /* beside the one in 4 */};
    TestGame game = TestGame::Level({"G"});
    GridManager& grid = UnitGrid(game, 10);
    for (const auto& [x, cell] : cases) {
        const Ref<Bubble> shot = ShotAt(game, {x, 0});
        grid.AttachToCeiling(shot);
        // A second contact of the same shot must not move it on to another cell.
        grid.AttachToCeiling(shot);
        EXPECT_EQ(shot->GetCell(), cell) << x;
    }
}

TEST(Snap, TakesTheNearestOpenCellBesideTheBubbleTouched) {
    struct Case {
        Cell anchor;
        Vec2 offset;
        Cell taken;
    };
    // Traced for the first two cases: the anchor is at (4, -1.72), so the first shot is at (4,
    // -2.72). The cells (4, 3) and (3, 3) have their centres at x 4.5 and 3.5, equally far away,
    // and (4, 3) comes first among the neighbours. A shift of 0.1 to the left breaks the tie in
    // favour of (3, 3).
    const Case cases[] = {
        {{4, 2}, {0, -1}, {4, 3}},       // a tie goes to the earlier neighbour
        {{4, 2}, {-0.1f, -1}, {3, 3}},   //
        {{4, 0}, {0.1f, 1}, {5, 0}},     // nothing lies above row 0
        {{9, 0}, {0.5f, -0.9f}, {8, 1}}, // odd rows are one short
        {{0, 0}, {-0.5f, -0.9f}, {0, 1}},
    };
    TestGame game = TestGame::Level({"G"});
    for (const Case& c : cases) {
        GridManager& grid = UnitGrid(game, 10);
        const Ref<Bubble> shot = ShotAt(game, grid.CellToWorld(c.anchor) + c.offset);
        grid.AttachToNeighbor(shot, grid.SpawnGridBubble(BubbleTemplate(), c.anchor, "G"));
        EXPECT_EQ(shot->GetCell(), c.taken) << c.anchor.col << ", " << c.anchor.row;
        EXPECT_EQ(shot->GetNode().Position(), grid.CellToWorld(c.taken));
    }
}

TEST(Snap, LooksFourStepsAwayAndThenDiscardsTheShot) {
    TestGame game = TestGame::Level({"G G G G G - -", Repeat("B", 6), Repeat("G", 7), Repeat("B", 6), "G G - G G G G"},
                                    {.cols = 7});
    Tally tally(game);
    // Column 5 of the top row is nearer to the shot, but five steps from the bubble that it touched.
    const auto shoot = [&game] {
        Ref<Bubble> shot = ShotAt(game, game.Grid().CellToWorld({5, 0}));
        game.Grid().AttachToNeighbor(shot, *game.At({0, 0}));
        return shot;
    };
    // Each row down can bring half a column sideways, so four steps from (0, 0) just reach column
    // 2 of row 4, the one gap within range.
    EXPECT_EQ(shoot()->GetCell(), (Cell{2, 4}));
    game.Settle();

    const BoardRows full = game.Board();
    EXPECT_FALSE(shoot());
    // The shot that finds no place still ends its turn, and does so at once. Settling afterwards
    // must not end it a second time.
    EXPECT_EQ(tally.turns, 2);
    game.Settle();
    EXPECT_EQ(tally.turns, 2);
    EXPECT_EQ(game.Board(), full);
    EXPECT_EQ(game.Logged("No empty neighbor cell found"), 1);
}

// ---- Turns

TEST(Turn, EachKindOfBubbleFollowsItsRule) {
    struct Case {
        const char* rule;
        BoardRows before;
        Cell red;
        BoardRows after;
        int score;
    };
    // A popped bubble scores 10 and a dropped one 20, so 30 + 40 stands for three pops and two
    // drops. In the case of the rock that is no anchor, it sits in the top row and falls all the
    // same, taking the B below it along.
    const Case cases[] = {
        {"two do not pop", {"R - - G"}, {1, 0}, {"R R - G"}, 0},
        {"what hung from a group falls", {"R R - G", "B"}, {2, 0}, {"- - - G"}, 30 + 20},
        {"dust goes too, but takes no dust along", {"G_DUST B_DUST R R"}, {4, 0}, {"G_DUST"}, 40},
        {"ice takes one hit a turn", {"G R R", "G B_ICE"}, {3, 0}, {"G", "G B_CRACKED"}, 30},
        {"whole ice does not match", {"R R_ICE R"}, {3, 0}, {"R R_ICE R R"}, 0},
        {"a rock carries weight", {"G - R R", "ROCK", "B"}, {4, 0}, {"G", "ROCK", "B"}, 30},
        {"a rock is no anchor", {"ROCK R R - - G", "B"}, {3, 0}, {"- - - - - G"}, 30 + 40},
        {"a miss drops what was loose already", {"G", "", "- - B"}, {3, 2}, {"G"}, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        TestGame game = TestGame::Level(c.before);
        Tally tally(game);
        game.Shoot("R", c.red);
        game.Settle();
        EXPECT_EQ(game.Board(), Rows(c.after));
        EXPECT_EQ(game.Score(), c.score);
        EXPECT_EQ(tally.turns, 1);
        EXPECT_EQ(game.GridFaults() + game.Problems(), "");
    }
}

TEST(Turn, CrackedIceIsSparedByOtherColoursAndMatchesItsOwn) {
    // The ice goal counts the crack, not the later pop, and so ends at 1. The colour goal counts
    // pops: the plain B, the cracked one and the shot make 3.
    TestGame game = TestGame::Level({"B B_ICE R R - - ROCK G"}, {.goals = {{"popice", "", 9}, {"popcolor", "B", 9}}});
    game.Shoot("R", {4, 0});
    game.Settle();
    // The last Y completes a match right beside the cracked ice, which must neither break nor pop
    // with it.
    for (const int col : {2, 3, 4}) game.Shoot("Y", {col, 0});
    game.Settle();
    EXPECT_EQ(game.Board(), Rows({"B B_CRACKED - - - - ROCK G"}));
    game.Shoot("B", {2, 0});
    game.Settle();
    EXPECT_EQ(game.Board(), Rows({"- - - - - - ROCK G"}));
    EXPECT_EQ(std::pair(GoalCount(game, 0), GoalCount(game, 1)), std::pair(1, 3));
}

TEST(Turn, AGroupPopsOutwardWithRisingPitchThenScoresThenDrops) {
    TestGame game = TestGame::Level({"R R R - R - G", "B"});
    game.Settle();
    std::string story;
    const double start = Time::Now();
    const auto note = [&](std::string_view what) { story += fmt::format("{}@{:.2f} ", what, Time::Now() - start); };
    game.Referee().OnBubblesPopped.Attach(game, [&](int, Vec2) { note("score"); });
    game.Referee().OnBubblesDropped.Attach(game, [&](int, Vec2) { note("drop"); });
    game.Grid().TurnResolved.Attach(game, [&] { note("end"); });
    // Sounds made while the level was settling would otherwise stand before the pitches of the
    // match.
    game.sound.played.clear();

    game.Shoot("R", {3, 0});
    // The columns of the group, with the shot's own. Each is dropped from the set when its cell is
    // first seen empty, so that it is noted once.
    std::set<int> standing{0, 1, 2, 3, 4};
    for (int frame = 0; frame < 40; ++frame) {
        std::erase_if(standing, [&](int col) {
            // Writes the distance from the shot rather than the column: columns 2 and 4 both give
            // 1, and column 0 gives 3.
            if (!game.At({col, 0})) note(std::to_string(std::abs(col - 3)));
            return !game.At({col, 0});
        });
        game.StepBy(0.02);
    }
    // The shot's cell is empty before the first step. The others follow 0.04 s apart, one at a
    // time even at equal distance; the score comes 0.06 s after the last pop, and the drop 0.1 s
    // after that, together with the end of the turn.
    EXPECT_EQ(story, "0@0.00 1@0.04 1@0.08 2@0.12 3@0.16 score@0.22 drop@0.32 end@0.32 ");
    std::string pitches;
    for (const auto& sound : game.sound.played) {
        if (sound.path == "pop") pitches += fmt::format("{:.2f} ", sound.pitch);
    }
    EXPECT_EQ(pitches, "1.00 1.05 1.10 1.15 1.20 ");
}

TEST(Turn, SoapBurstsOnTheFifthShotAndItsLoadFallsOnTheSixth) {
    TestGame game = TestGame::Level({"G_SOAP", "B"});
    // Neighbouring shots differ in colour, so none of them match and only the count of turns can
    // burst the soap.
    const auto miss = [&game](int col) {
        game.Shoot(col % 2 ? "R" : "Y", {col, 0});
        game.Settle();
    };
    for (int col = 3; col < 7; ++col) miss(col);
    // A powerup that ends a turn of its own must not count as a shot for the soap, which is still
    // there after it.
    game.Grid().PopSingleBubble(game.At({3, 0}), false);
    game.Settle();
    EXPECT_TRUE(game.At({0, 0}));
    miss(7);
    // The soap has burst without scoring, but the B that hung from it stays until the next shot's
    // check for loose bubbles.
    EXPECT_EQ(game.Board(), Rows({"- - - - Y R Y R", "B"}));
    EXPECT_EQ(game.Score(), 0);
    miss(8);
    EXPECT_FALSE(game.At({0, 1}));
}

TEST(Turn, PopsAndDropsAreReportedAtTheMiddleOfWhereTheyWere) {
    TestGame game = TestGame::Level({"G - R R", "- - B", "- - B B"});
    game.Settle();
    const GridManager& grid = game.Grid();
    // The mean of the cells' centres, taken from the grid, since the bubbles themselves are gone
    // by the time of the comparison.
    const auto middle = [&grid](std::initializer_list<Cell> cells) {
        Vec2 sum{0, 0};
        for (const Cell cell : cells) sum += grid.CellToWorld(cell);
        return sum / static_cast<float>(cells.size());
    };
    std::vector<std::pair<int, Vec2>> popped, dropped;
    game.Referee().OnBubblesPopped.Attach(game, [&](int count, Vec2 at) { popped.emplace_back(count, at); });
    game.Referee().OnBubblesDropped.Attach(game, [&](int count, Vec2 at) { dropped.emplace_back(count, at); });

    game.Shoot("R", {4, 0});
    game.Settle();
    ASSERT_EQ(popped.size() + dropped.size(), 2u);
    EXPECT_EQ(popped[0].first, 3);
    EXPECT_LT(Distance(popped[0].second, middle({{2, 0}, {3, 0}, {4, 0}})), 1e-4f);
    // The shot's splash may still be lifting them a little.
    EXPECT_EQ(dropped[0].first, 3);
    EXPECT_LT(Distance(dropped[0].second, middle({{2, 1}, {2, 2}, {3, 2}})), grid.waveSplashHeight);
}

TEST(Turn, IceBetweenTwoPoppingBubblesCracksOnceAndCountsOnce) {
    // In the odd row, the ice in column 1 touches columns 1 and 2 of the row above, and both of
    // these pop.
    TestGame game = TestGame::Level({"G R R", "G B_ICE"}, {.goals = {{"popice", "", 9}}});
    game.Shoot("R", {3, 0});
    game.Settle();
    EXPECT_EQ(game.Board(), Rows({"G", "G B_CRACKED"}));
    EXPECT_EQ(GoalCount(game, 0), 1);
}

TEST(Turn, TellsOfItsStepsOnlyWhenAskedTo) {
    // A match that cuts one bubble loose, then a miss.
    const std::pair<const char*, int> lines[] = {{"<color=green>Match found! Popping 3 bubbles.</color>", 1},
                                                 {"<color=orange>Checking for unsupported bubbles...</color>", 2},
                                                 {"Found 1 supported bubbles connected to the ceiling.", 1},
                                                 {"<color=red>Found 1 unsupported bubbles to drop!</color>", 1},
                                                 {"Found 2 supported bubbles connected to the ceiling.", 1},
                                                 {"No unsupported bubbles found.", 1}};
    // The first shot leaves only the G supported and drops the B. The second adds a Y to the
    // ceiling, which makes two supported and none loose.
    for (const bool verbose : {false, true}) {
        TestGame game = TestGame::Level({"R R - - G", "B"});
        game.Grid().verboseLogging = verbose;
        game.Shoot("R", {2, 0});
        game.Settle();
        game.Shoot("Y", {3, 0});
        game.Settle();
        for (const auto& [line, times] : lines) EXPECT_EQ(game.Logged(line), verbose ? times : 0) << line;
    }
}

TEST(Turn, HiddenRowsHoldUpWhatHangsFromThem) {
    TestGame game = TestGame::Level({"G", "", "", "- - R", "- - R - - B"});
    // Rows 0 to 3 now count as anchors. The R in row 3 holds the one below it, while the B in row
    // 4 touches nothing and falls.
    game.Grid().SetHiddenAnchorRows(4);
    game.Grid().DropUnsupportedBubbles();
    EXPECT_EQ(game.Board(), Rows({"G", "", "", "- - R", "- - R"}));
}

TEST(Turn, BigPopsEarnAWordThatRisesAndFades) {
    const std::pair<int, std::string_view> cases[] = {{4, ""},
                                                      {5, "Great! Nice! Good!"},
                                                      {7, "Excellent! Awesome! Popped it!"},
                                                      {10, "Unbelievable! Smashed it! Incredible!"}};
    for (const auto& [count, words] : cases) {
        // Far enough down the board for the word to rise from its place.
        BoardRows rows(10, "G");
        // The shot goes to the end of the row and completes the group of `count`, which then spans
        // columns 1 to `count`. The G in column 0 keeps its place.
        rows.push_back("G " + Repeat("R", count - 1));
        TestGame game = TestGame::Level(rows, {.launch = {Screens::NotchedPhone}});
        game.Settle();
        const Vec2 center = (game.Grid().CellToWorld({1, 10}) + game.Grid().CellToWorld({count, 10})) / 2.0f;
        game.Shoot("R", {count, 10});
        // The word appears when the score is booked, so the steps below are counted from that
        // moment.
        ASSERT_TRUE(game.RunUntil([&] { return game.Score() > 0; }));
        const Ref<Node> word = Stage::FindNode("ComboText");
        ASSERT_EQ(static_cast<bool>(word), !words.empty()) << count;
        if (!word) continue;
        // The word is one of several for its size, and the test accepts whichever came up.
        EXPECT_NE(words.find(word->Get<WorldText>()->Text()), words.npos) << count;
        game.Step(35);
        EXPECT_LT(Distance(word->Position(), center + Vec2{0, 1.75f}), 0.01f);
        EXPECT_NEAR(word->Get<WorldText>()->Style().color.a, 0.875f, 1e-3f);
        game.Step(38);
        EXPECT_FALSE(word);
    }
}

// ---- Powerups

TEST(PowerupPops, ASinglePopCountsForGoalsButScoresOnlyItsDrops) {
    TestGame game =
        TestGame::Level({"R_ICE - R - G", "ROCK - B"}, {.goals = {{"popcolor", "R", 9}, {"droprocks", "", 9}}});
    Tally tally(game);
    // With `true` the pop neither ends a turn nor looks for loose bubbles, so the rock stays
    // although its only support is gone. With `false`, further down, both happen: the rock and the
    // B fall for 20 each, and the pop itself adds nothing.
    game.Grid().PopSingleBubble(game.At({0, 0}), true);
    EXPECT_FALSE(game.At({0, 0}));
    game.Settle();
    EXPECT_EQ(std::tuple(tally.turns, tally.dropped, GoalCount(game, 0)), std::tuple(0, 0, 1));

    game.Grid().PopSingleBubble(game.At({2, 0}), false);
    game.Settle();
    EXPECT_EQ(std::tuple(tally.turns, game.Score(), GoalCount(game, 0), GoalCount(game, 1)), std::tuple(1, 40, 2, 1));
}

TEST(PowerupPops, AListPopsFromItsMiddleAndScoresAsAMatch) {
    TestGame game = TestGame::Level({"B_DUST R Y G_ICE Y R - G", "- - V"});
    Tally tally(game);
    // An empty list must not end a turn, or the count below would be 2.
    game.Grid().PopBubbles({});
    game.Grid().PopBubbles(
        std::vector{game.At({1, 0}), game.At({2, 0}), game.At({3, 0}), game.At({4, 0}), game.At({5, 0})});
    // Only the middle bubble has left so far, ice and all, without a first hit to crack it.
    EXPECT_EQ(game.Board(), Rows({"B_DUST R Y - Y R - G", "- - V"}));
    ASSERT_TRUE(game.RunUntil([&] { return tally.turns > 0; }));
    // Five bubbles would earn a word in a match, but not from a powerup. The dust beside them is
    // spared as well.
    EXPECT_FALSE(Stage::FindNode("ComboText"));
    game.Settle();
    EXPECT_EQ(game.Board(), Rows({"B_DUST - - - - - - G"}));
    EXPECT_EQ(std::pair(tally.turns, game.Score()), std::pair(1, 50 + 20));
}

// ---- Turns that overlap

TEST(Overlap, ABubbleThatTwoTurnsWantCountsOnce) {
    using Meddling = void (*)(TestGame&);
    struct Case {
        Meddling meddle;
        int reds;
        int scored;
    };
    const Meddling shoot = [](TestGame& game) { game.Shoot("R", {0, 1}); };
    const Meddling popAll = [](TestGame& game) { game.Grid().PopBubbles(game.Grid().GetBubblesByColor("R")); };
    const Meddling popOne = [](TestGame& game) { game.Grid().PopSingleBubble(game.At({3, 0}), false); };
    // A single pop scores nothing, and the group that it stole from scores one fewer.
    const Case cases[] = {{shoot, 10, 10}, {popAll, 9, 9}, {popOne, 9, 8}};
    for (const auto& [meddle, reds, scored] : cases) {
        TestGame game = TestGame::Level({Repeat("R", 8) + "- - G"}, {.goals = {{"popcolor", "R", 99}}});
        Tally tally(game);
        game.Shoot("R", {8, 0});
        // The nine pops follow one another, so at this point part of the row still stands for the
        // second turn to claim. `popOne` relies on the bubble in column 3 being there.
        game.Step(4);
        meddle(game);
        game.Settle();
        EXPECT_EQ(game.Board(), Rows({Repeat("-", 10) + "G"}));
        EXPECT_EQ(std::tuple(GoalCount(game, 0), game.sound.Count("pop"), tally.turns), std::tuple(reds, reds, 2));
        EXPECT_EQ(tally.popped, scored);
    }
}

TEST(Overlap, ANewcomerKeepsTheCellOfABubbleThatIsStillFading) {
    TestGame game = TestGame::Level({"R R R - - G"});
    game.Shoot("R", {3, 0});
    // The shot is at the other end of the row, so this bubble is the last in line and still has
    // its cell.
    const Ref<Bubble> fading = game.At({0, 0});
    game.Grid().PopSingleBubble(fading, true);
    game.Shoot("B", {0, 0});
    // The bubble no longer owns a cell, and popping it again must neither empty the one that the B
    // now holds nor play a fifth sound.
    game.Grid().PopSingleBubble(fading, true);
    game.Settle();
    EXPECT_EQ(game.Board(), Rows({"B - - - - G"}));
    EXPECT_EQ(game.sound.Count("pop"), 4);
    EXPECT_EQ(game.GridFaults(), "");
}

TEST(Overlap, AShotOnADoomedBubbleFallsAndWhatFellIsNotPoppedAsWell) {
    TestGame game = TestGame::Level({"- - - - - - - - - R G", Repeat("R", 10)});
    Tally tally(game);
    game.Shoot("R", {8, 0});
    game.Step(3);
    // The B touches only a red that is about to pop. Its turn looks for loose bubbles while the
    // first one is still popping, so reds cut off by then fall along with it.
    game.Shoot("B", {0, 2});
    game.Settle();
    EXPECT_EQ(game.Board(), Rows({Repeat("-", 10) + "G"}));
    EXPECT_GT(tally.dropped, 1);
    // The 11 reds of the level and the two shots, each counted once as popped or dropped.
    EXPECT_EQ(tally.popped + tally.dropped, 13);
}

TEST(Overlap, ABubbleBurstFromOutsideLeavesTheMap) {
    TestGame game = TestGame::Level({"G"});
    Bubble& firework = game.Shoot("R", {1, 0});
    firework.PrepareForPop();
    game.Grid().Run(game.Grid().PopAndDestroyBubble(firework, 1));
    // Compared without a step in between, so the cell has to be free as soon as the pop starts.
    EXPECT_EQ(game.Board(), Rows({"G"}));
}

TEST(Overlap, EveryBubbleIsAccountedForAfterAStormOfShotsAndPowerups) {
    const std::string colors[] = {"R", "G", "B"};
    TestGame game = TestGame::Level({"Y R G B R_ICE G B_DUST R G B R", "R G ROCK B R G B R G B"}, {.moves = 9999});
    GridManager& grid = game.Grid();
    // The storm piles bubbles up, and a lost level would stop it early; the large number of moves
    // serves the same end.
    game.Referee().dangerLine = nullptr;
    Tally tally(game);
    int added = static_cast<int>(grid.GetAllBubbles().size());
    int turns = 0;
    while (turns < 400) {
        const Cell cell{Random::Int(1, 10), Random::Int(0, 6)};
        std::vector<Bubble*> near = grid.GetBubblesInRadius(cell, 1);
        // The Y in the corner is kept out of the powerups, and no shot has its colour, so the
        // board cannot run empty.
        std::erase(near, game.At({0, 0}));
        // A shot below the top row needs a neighbour to hang from. Skipped draws do not count as
        // turns.
        if (cell.row > 0 && near.empty()) continue;
        if (!game.At(cell)) {
            game.Shoot(colors[Random::Int(0, 3)], cell);
            ++added;
        } else if (Random::Int(0, 10) == 0) {
            // `near` holds at least the bubble in `cell`, so the list is not empty and the powerup
            // ends exactly one turn.
            grid.PopBubbles(near);
        } else {
            continue;
        }
        ++turns;
        game.Step(Random::Int(0, 5));
    }
    game.Settle();
    EXPECT_EQ(tally.turns, turns);
    // What was there at the start and what was shot must equal what popped, what fell and what is
    // left. A bubble counted twice or lost between two turns would upset the sum.
    EXPECT_EQ(tally.popped + tally.dropped + static_cast<int>(grid.GetAllBubbles().size()), added);
    EXPECT_EQ(game.GridFaults() + game.Problems(), "");
}

// ---- Waves

TEST(Wave, SpreadsWithDistanceAndOverlappingOnesLeaveEveryBubbleOnItsCell) {
    TestGame game = TestGame::Level({Repeat("G", 11)});
    game.Settle();
    GridManager& grid = game.Grid();
    const auto offCell = [&](int col) {
        return Distance(game.At({col, 0})->GetNode().Position(), grid.CellToWorld({col, 0}));
    };
    // The wave starts a tenth of a cell to the left of column 0, so column 2 is 2.1 cells away
    // from it.
    grid.PlayImpactWaveEffect(grid.CellToWorld({0, 0}) - Vec2{0.1f * grid.bubbleSize, 0});
    std::array<float, 11> most{};
    for (int frame = 0; frame < 70; ++frame) {
        game.Step();
        for (int col = 0; col < 11; ++col) most[col] = std::max(most[col], offCell(col));
    }
    // The bubble at the source and the one at the far end must not move at all, while column 2
    // peaks at 0.04 × 0.85 × 0.85, about 0.029.
    EXPECT_EQ(std::pair(most[0], most[10]), std::pair(0.0f, 0.0f));
    EXPECT_NEAR(most[2], 0.04f * 0.85f * 0.85f, 5e-4f);

    for (int col = 0; col < 6; ++col) {
        grid.PlayStartWaveEffect();
        grid.PlayImpactWaveEffect(grid.CellToWorld({col, 1}));
        game.Step(4);
    }
    // Shows that the waves are still under way here, so the check after the wait is not passed by
    // a board that was at rest.
    EXPECT_GT(offCell(5), 0.005f);
    game.Run(1);
    EXPECT_EQ(game.GridFaults(), "");
}

TEST(Wave, ABubbleThatLeavesInMidSplashKeepsItsPlaceAndItsTrueSize) {
    // The R hangs from nothing, but stays until something asks for loose bubbles.
    TestGame game = TestGame::Level({"G - - - - - - - B", "", "- - - - - - - - R"});
    game.Settle();
    GridManager& grid = game.Grid();
    Bubble& popping = *game.At({8, 0});
    const Node& falling = game.At({8, 2})->GetNode();
    grid.PlayStartWaveEffect();
    game.Step(8);
    // The splash must have swollen the bubble by now, or the sizes below would prove nothing.
    ASSERT_GT(falling.LocalScale().x, grid.BubbleScale() * 1.03f);
    const Vec2 from = falling.Position();

    // Colouring anew, as a change of theme does, takes the swollen size for the true one.
    popping.AssignColorByKey("B");
    grid.PopSingleBubble(popping, true);
    grid.DropUnsupportedBubbles();
    EXPECT_FLOAT_EQ(popping.GetNode().LocalScale().x, grid.BubbleScale());
    game.Step(2);
    // The fall starts from where the splash had lifted it, without a jump back to the cell.
    EXPECT_LT(Distance(falling.Position(), from), 0.05f);
    game.Run(0.45);
    EXPECT_FLOAT_EQ(falling.Position().x, from.x);
    // A fall shrinks a bubble to 0.9 of its size, and that is taken from the true size, not from
    // the swollen one.
    EXPECT_NEAR(falling.LocalScale().x, 0.9f * grid.BubbleScale(), 0.005f);
}

} // namespace
} // namespace Velloran::Fizzlark
