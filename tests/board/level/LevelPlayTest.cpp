/*
 * Runs levels in the game to check loading, scrolling and the tracking of goals. The loading tests
 * write a level asset, play it and compare the board and the log with what is expected. The
 * scrolling tests shoot away the lowest rows and follow the grid's height while it comes down. The
 * goal tests feed reports by hand to a tracker of their own, which sits on the stage of a small
 * running level.
 */
#include <gtest/gtest.h>

#include "board/level/GridScrollManager.h"
#include "board/level/LevelLoader.h"
#include "board/level/WinConditionTracker.h"
#include "engine/core/Time.h"
#include "support/TestGame.h"

namespace Velloran::Fizzlark {
namespace {

/// One bubble a row, down the left wall.
BoardRows Column(std::size_t rows) {
    return BoardRows(rows, "G");
}

/// On the gameplay scene, whose first frame has yet to load the level, so that a test can change the loader first.
void LaunchBeforeLoading(TestGame& game, const BoardRows& rows, const LevelOptions& options = {}) {
    game.WriteLevel(rows, options);
    game.settings.scene = "Gameplay";
    game.Launch();
}

// ---- Loading

TEST(LevelLoader, PlacesEveryKindOfBubbleEvenBeyondTheColumns) {
    // The first row has five cells for four columns and keeps them all. "_ICE" has no colour, so
    // its cell stays empty and V keeps column 3.
    const TestGame game = TestGame::Level({"R B_ice - G_DUST Y_SOAP", "ROCK O_WOOD _ICE V"}, {.cols = 4, .moves = 17});
    EXPECT_EQ(game.Board(), Rows({"R B_ICE - G_DUST Y_SOAP", "ROCK ROCK - V"}));
    EXPECT_EQ(game.Referee().ShotsRemaining(), 17);
    EXPECT_EQ(game.Problems(), "");
}

TEST(LevelLoader, PlaysTheSelectedLevelOrElseTheFirst) {
    TestGame game = TestGame::Level({"R"});
    game.WriteLevel({"B"}, {.number = 12});
    game.WriteLevel({"Y"}, {.number = 0});
    game.WriteAsset("Levels/level_013.json", "[]");

    // Level 0 has a file and is still not played, and the file of level 13 holds an array instead
    // of an object. Both end at level 1, as do a negative number and one that has no file.
    const std::pair<int, std::string> cases[] = {{12, "B"}, {0, "R"}, {-3, "R"}, {5000, "R"}, {13, "R"}};
    for (const auto& [level, row] : cases) {
        game.PlayLevel(level);
        EXPECT_EQ(game.Board(), Rows({row})) << "level " << level;
    }

    // Breaks the fallback as well, so that no level is left to play and the board must end up
    // empty.
    game.WriteAsset("Levels/level_001.json", "{");
    game.PlayLevel(5000);
    EXPECT_EQ(game.Board(), Rows({}));
    EXPECT_EQ(game.Logged("level_001 not found!"), 1);
}

TEST(LevelLoader, TheOverrideWinsOverTheSelection) {
    TestGame game;
    LaunchBeforeLoading(game, {"P P"}, {.number = 99});
    Stage::Find<LevelLoader>()->useLevelOverride = true;
    // The board is still empty after this step and filled only after the next. That is why tests
    // that start this way take two steps before they look at it.
    game.Step();
    EXPECT_EQ(game.Board(), Rows({}));
    game.Step();
    EXPECT_EQ(game.Board(), Rows({"P P"}));
}

TEST(LevelLoader, TalksOfItsStepsOnlyWhenAskedToButAlwaysNamesTheLauncherColours) {
    for (const bool verbose : {false, true}) {
        TestGame game;
        LaunchBeforeLoading(game, {"r B_ICE ROCK"}, {.palette = {" y "}});
        Stage::Find<LevelLoader>()->verboseLogging = verbose;
        game.Step(2);

        const int told = verbose ? 1 : 0;
        EXPECT_EQ(game.Logged("Loading level: 1"), told);
        const float size = game.Grid().bubbleSize;
        // Built from the size the grid really got, so the test fixes the wording and the division
        // by 11 columns, but no particular width.
        const std::string sizing =
            fmt::format("<color=cyan>Dynamic bubbleSize = {:.4f} (width {:.3f} / 11 cols)</color>", size, size * 11);
        EXPECT_EQ(game.Logged(sizing), told) << game.Problems();
        // Keys are trimmed and put in upper case, and the rock adds none: "r", "B_ICE" and the
        // palette's " y " give R, B, Y.
        EXPECT_EQ(game.Logged("[LevelLoader] SetupShooter: Allowed colors compiled from grid & palette: R, B, Y"), 1);
    }
}

TEST(LevelLoader, WithoutColumnsOrALauncherTheBoardIsStillPlaced) {
    TestGame game;
    LaunchBeforeLoading(game, {"R B"}, {.cols = 0});
    const GridManager& grid = game.Grid();
    // Taken before the level loads: zero columns give no width to divide by, so size and position
    // must stay as they are now.
    const float size = grid.bubbleSize;
    const float rootX = grid.gridRoot->Position().x;
    Stage::Find<LevelLoader>()->shooter = nullptr;
    game.Step(2);

    EXPECT_EQ(game.Board(), Rows({"R B"}));
    EXPECT_EQ(std::pair(grid.bubbleSize, grid.gridRoot->Position().x), std::pair(size, rootX));
    EXPECT_EQ(game.Logged("Shooter reference not assigned in LevelLoader"), 1);
    EXPECT_FALSE(game.Logged("SetupShooter"));
}

TEST(LevelLoader, ShowsAsManyRowsAsAskedForWhileTheyFit) {
    struct Case {
        std::size_t rows;
        int cols, asked, hidden;
    };
    // Eleven columns leave room for 8 rows. Four leave room for none, and get the least of 3.
    const Case cases[] = {{20, 11, 0, 12}, {20, 11, -2, 12}, {20, 11, 6, 14}, {20, 11, 9, 12},
                          {8, 11, 0, 0},   {5, 11, 7, 0},    {5, 4, 0, 2}};
    TestGame game = TestGame::Level({"R"});
    for (const auto& [rows, cols, asked, hidden] : cases) {
        game.WriteLevel(Column(rows), {.cols = cols, .visibleRows = asked});
        game.PlayLevel(1);
        // Hidden rows are the total less those shown. Of 20 rows with room for 8, 12 are hidden;
        // asking for 6 hides 14, while asking for 9, zero or a negative number gives the 8 that
        // fit. With 5 rows and the least of 3, 2 are hidden.
        EXPECT_EQ(game.Grid().HiddenAnchorRows(), hidden) << rows << " rows, " << cols << " columns, " << asked;
    }
    EXPECT_TRUE(
        game.Logged("[LevelLoader] Available height: 6.04, maxFitting: 13, safe: 8, dynamic: 6, totalRows: 20"));
}

TEST(LevelLoader, NoNumberInALevelBreaksTheGame) {
    TestGame game = TestGame::Level({"R"}, {.launch = {.render = true}});
    const int extremes[] = {std::numeric_limits<int>::min(), 0, 1, 11, std::numeric_limits<int>::max()};
    for (const int rows : extremes) {
        for (const int cols : extremes) {
            SCOPED_TRACE(fmt::format("{} rows, {} columns", rows, cols));
            // The row number also serves as maxMoves and the column number as visibleRows, so the
            // 25 rounds put each extreme into all four fields.
            game.WriteAsset("Levels/level_001.json",
                            fmt::format(R"({{"grid": {{"rows": {0}, "cols": {1}}}, "visibleRows": {1}, "maxMoves": {0},
                                            "layout": [{{"cells": ["R", "B"]}}, {{"cells": ["G"]}}]}})",
                                        rows, cols));
            game.PlayLevel(1);
            EXPECT_EQ(game.Board(), Rows({"R B", "G"}));
            // Some of the numbers come into use only after loading, so the round goes on with a
            // drag, a second of play and a resolved turn. The board is compared before this, as a
            // shot may change it.
            game.Drag({270, 500}, {100, 600});
            game.Run(1);
            game.Grid().TurnResolved.Raise();
            game.Step(5);
        }
    }
    EXPECT_FALSE(game.Logged("Exception")) << game.Problems();
}

// ---- Scrolling

TEST(Scrolling, LowersTheGridByTheRowsThatWereCleared) {
    BoardRows rows = Column(10);
    rows.insert(rows.end(), {"R", "R"});
    TestGame game = TestGame::Level(rows);
    const float rowHeight = game.Grid().bubbleSize * 0.86f;
    const auto heightOf = [&](int row) { return game.Grid().CellToWorld({0, row}).y; };
    // Of the 12 rows 8 are shown, so rows 0 to 3 are hidden, row 4 is the top of the window and
    // row 11 the bottom.
    const float topOfWindow = heightOf(4);

    // The window's bottom row still holds a bubble.
    game.Shoot("B", {1, 6});
    game.Settle();
    EXPECT_EQ(heightOf(4), topOfWindow);

    // Joins the two R in rows 10 and 11 and pops them, which empties the two lowest rows and
    // brings the hidden rows from 4 to 2.
    game.Shoot("R", {1, 11});
    ASSERT_TRUE(game.RunUntil([&] { return game.Grid().HiddenAnchorRows() == 2; }));
    game.Run(0.25);
    // The hidden rows are counted anew while the grid is still on its way: a quarter of a second
    // later it has come down by 0.5, which is 2 units a second.
    EXPECT_NEAR(heightOf(4), topOfWindow - 0.5f, 0.04f);

    const float whenPaused = heightOf(4);
    Time::SetScale(0);
    game.Run(1);
    EXPECT_EQ(heightOf(4), whenPaused);

    // The scale must be back at 1 before settling, since the scroll stands still without it.
    Time::SetScale(1);
    game.Settle();
    EXPECT_NEAR(heightOf(4), topOfWindow - 2 * rowHeight, 1e-4f);
    EXPECT_EQ(game.GridFaults(), "");
}

TEST(Scrolling, StopsWithTheTopRowUnderTheCeiling) {
    TestGame game = TestGame::Level({"G", "G", "R", "R", "B"}, {.visibleRows = 4});
    Stage::Find<GridScrollManager>()->verboseLogging = true;
    const float topOfWindow = game.Grid().CellToWorld({0, 1}).y;

    game.Shoot("R", {1, 2});
    game.Settle();
    // With no hidden row left, another turn must not move the grid again.
    game.Shoot("Y", {5, 0});
    game.Settle();
    EXPECT_NEAR(game.Grid().CellToWorld({0, 0}).y, topOfWindow, 1e-4f);
    EXPECT_EQ(game.Grid().HiddenAnchorRows(), 0);
    EXPECT_EQ(game.Logged("Grid scrolled"), 1);
    // Rows 2 and 3 pop and row 4 drops with them, which makes three cleared rows, but only row 0
    // was hidden, so the grid comes down by one.
    EXPECT_TRUE(game.Logged("Grid scrolled 1 rows after clearing 3 bottom rows."));
}

TEST(Scrolling, ReportsTheDangerAsTheGridComesDown) {
    TestGame game = TestGame::Level({"G", "G", "G", "G", "R", "R"}, {.visibleRows = 4});
    // Placed where row 7 is before the scroll. The grid then comes down by two rows, which brings
    // row 3 to where row 5 was.
    game.Referee().dangerLine->SetPosition(game.Grid().CellToWorld({0, 7}));
    game.Shoot("R", {1, 4});
    ASSERT_TRUE(game.RunUntil([&] { return game.Grid().HiddenAnchorRows() == 0; }));
    EXPECT_NEAR(game.Referee().DangerIntensity(), 0, 1e-3f);

    // Row 3 ends up two rows above the line.
    game.Settle();
    EXPECT_NEAR(game.Referee().DangerIntensity(), 2.0f / 3, 1e-3f);
}

// ---- Goals

using Progress = WinConditionTracker::Progress;

class Goals : public testing::Test {
protected:
    Goals() {
        tracker.OnAllConditionsMet.Attach(game, [this] { ++announcements; });
    }

    // Members are built in the order they are declared, and the tracker is added to the stage that
    // the game brings up, so `game` has to stay first.
    TestGame game = TestGame::Level({"R R"});
    WinConditionTracker& tracker = Stage::Root().AddChild("Goals").Add<WinConditionTracker>();
    int announcements = 0;
};

TEST_F(Goals, AreLabelledByKindTargetAndColour) {
    // A target below 1 is raised to 1, an unknown colour is shown by its key and a blank one as
    // "?". Types match in any case but are not trimmed, so " popcolor" is unknown and becomes
    // "Clear All".
    const std::pair<WinConditionData, Progress> cases[] = {
        {{"PopColor", "r", 20}, {0, 20, "Pop 20 Red"}},  {{"popcolor", "teal", 0}, {0, 1, "Pop 1 teal"}},
        {{"popcolor", "", 2}, {0, 2, "Pop 2 ?"}},        {{"POPICE", "", 6}, {0, 6, "Break 6 Ice"}},
        {{"droprocks", "", -4}, {0, 1, "Drop 1 Rocks"}}, {{" popcolor", "R", 5}, {0, 1, "Clear All"}},
    };
    for (const auto& [goal, progress] : cases) {
        // The empty entry is dropped and not counted, so the goal after it gets index 0 and index
        // 1 has nothing.
        tracker.Initialize({std::nullopt, goal});
        EXPECT_EQ(tracker.GetProgress(0), progress) << progress.label;
        EXPECT_EQ(tracker.GetProgress(1), Progress{});
        EXPECT_FALSE(tracker.IsConditionMet(-1));
    }
}

TEST_F(Goals, CountTheirOwnReportsUpToTheTargetAndAreAnnouncedOnce) {
    tracker.Initialize({{{"popcolor", "r", 3}}, {{"droprocks", "", 3}}, {{"popice", "", 1}}});
    std::string heard;
    tracker.OnConditionProgress.Attach(game, [&](int index, int current, int target, const std::string&) {
        heard += fmt::format("{}:{}/{} ", index, current, target);
    });

    tracker.ReportSingleBubblePopped(BubbleType::Ice, "R");
    tracker.ReportBubblesPopped(9, "B");
    // One R is already counted, so adding this to it in an int before capping would overflow.
    tracker.ReportBubblesPopped(std::numeric_limits<int>::max(), "r");
    tracker.ReportRockDropped(5);
    EXPECT_FALSE(tracker.AllMet());
    tracker.ReportIceCracked();
    tracker.ReportIceCracked();

    // Popping an ice bubble counts for its colour but not for popice, and the nine B count for
    // nothing. The second crack is reported as progress again, but the announcement stays at one.
    EXPECT_EQ(heard, "0:1/3 0:3/3 1:3/3 2:1/1 2:1/1 ");
    EXPECT_EQ(announcements, 1);
    EXPECT_EQ(game.Logged("  - Condition 1 (Drop 3 Rocks): type=DropRocks, cur=3, target=3 => MET=True\n"), 1);

    tracker.Initialize({{{"popcolor", "", 1}}});
    // A goal without a colour must not be met by a bubble whose key is blank too.
    tracker.ReportSingleBubblePopped(BubbleType::Normal, "");
    EXPECT_FALSE(tracker.AllMet());
}

TEST_F(Goals, WithoutAnyTheBoardMustBeCleared) {
    tracker.Initialize({});
    tracker.ReportGridChanged();
    EXPECT_EQ(announcements, 0);

    // The third R beside the pair pops all of them, so the report after it finds an empty board,
    // where the first one still found two bubbles.
    game.Shoot("R", {2, 0});
    game.Settle();
    tracker.ReportGridChanged();
    EXPECT_EQ(announcements, 1);
    EXPECT_EQ(tracker.GetProgress(0), (Progress{1, 1, "Clear All"}));
}

} // namespace
} // namespace Velloran::Fizzlark
