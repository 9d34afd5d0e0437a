/*
 * Feeds the referee pops, drops, shots and bubble heights, mostly by direct calls, and checks the
 * score, streak, moves, danger and end of the level that follow. Listeners attached to its events
 * record what it announces, so the tests catch missing and superfluous events as well as wrong
 * values. A few tests fire real shots where the end of a turn matters.
 */
#include <gtest/gtest.h>

#include "board/level/WinConditionTracker.h"
#include "rules/referee/GameManager.h"
#include "support/TestGame.h"

namespace Velloran::Fizzlark {
namespace {

TEST(Referee, AStreakMultipliesPopsUpToFiveUntilAShotMisses) {
    TestGame game = TestGame::Level({"G"});
    GameManager& referee = game.Referee();
    std::vector<int> scores;
    std::vector<int> combos;
    referee.OnScoreChanged.Attach(game, [&](int score) { scores.push_back(score); });
    referee.OnCombo.Attach(game, [&](int multiplier) { combos.push_back(multiplier); });

    // Three bubbles give 30 times the multiplier: 30, 60, 90, 120, then 150 twice at the cap. The
    // drop adds 4 x 20 without it, and after the miss three bubbles are worth 30 again.
    for (int turn = 0; turn < 6; ++turn) referee.OnBubblesMatched(3, {});
    referee.OnBubblesUnsupportedDropped(4, {});
    game.Shoot("R", {5, 0});
    game.Settle();
    referee.OnBubblesMatched(3, {});
    EXPECT_EQ(scores, (std::vector{30, 90, 180, 300, 450, 600, 680, 710}));
    // The first match is no combo, and the cap is announced again each time.
    EXPECT_EQ(combos, (std::vector{2, 3, 4, 5, 5}));
    EXPECT_EQ(game.sound.Count("drop"), 1);
}

TEST(Referee, CountsMovesDownFromTheLevelsLimitOrItsOwn) {
    // A level that gives 0 moves falls back to the limit of 30.
    for (const auto& [moves, limit] : {std::pair(12, 12), {0, 30}}) {
        TestGame game = TestGame::Level({"G"}, {.number = 7, .moves = moves});
        std::vector<int> left;
        game.Referee().OnShotsChanged.Attach(game, [&](int shots) { left.push_back(shots); });
        game.Referee().OnBubbleFired();
        // Applying no settings announces the moves again but must not give back the shot already
        // fired, nor change the level.
        game.Referee().ApplyLevelSettings(std::nullopt);
        EXPECT_EQ(left, (std::vector{limit - 1, limit - 1}));
        EXPECT_EQ(game.Referee().CurrentLevel(), 7);
        EXPECT_EQ(game.Referee().WinTracker().GetProgress(0).label, "Clear All");
        EXPECT_EQ(game.sound.Count("shoot1"), 1);
    }
}

TEST(Referee, DangerGrowsFromFourRowsAboveTheLineToOne) {
    struct Case {
        float warningRows;
        float criticalRows;
        float rowsAbove;
        float intensity;
    };
    // Between the two distances danger rises evenly: 2.5 rows above gives (4 - 2.5) / (4 - 1) =
    // 0.5. The last rows check settings of zero and a warning distance below the critical one.
    const Case cases[] = {{4, 1, 4.1f, 0}, {4, 1, 2.5f, 0.5f}, {4, 1, 2, 2.0f / 3}, {4, 1, 0.9f, 1},
                          {0, 0, 0.6f, 0}, {0, 0, 0.4f, 1},    {0, 2, 2.25f, 0.5f}};
    TestGame game = TestGame::Level({"G"});
    GameManager& referee = game.Referee();
    int changes = 0;
    referee.OnDangerChanged.Attach(game, [&](float) { ++changes; });
    for (const Case& c : cases) {
        referee.warningRowsAboveDanger = c.warningRows;
        referee.criticalRowsAboveDanger = c.criticalRows;
        const float y = referee.dangerLine->Position().y + c.rowsAbove * RowHeight(game.Grid().bubbleSize);
        referee.CheckDangerLine(y);
        // The second call repeats the height and must raise no event. The first case stays at the
        // initial 0, so seven cases make six changes.
        referee.CheckDangerLine(y);
        EXPECT_NEAR(referee.DangerIntensity(), c.intensity, 1e-4f) << c.rowsAbove;
    }
    EXPECT_EQ(changes, 6);
}

TEST(Referee, ABubbleOnTheLineLosesAndNothingCountsOnceTheLevelHasEnded) {
    TestGame game = TestGame::Level({"G"});
    GameManager& referee = game.Referee();
    const float line = referee.dangerLine->Position().y;
    // Just above the line is full danger but not yet a loss; exactly on it is one.
    referee.CheckDangerLine(line + 0.01f);
    EXPECT_EQ(referee.DangerIntensity(), 1);
    EXPECT_FALSE(referee.IsGameOver());

    referee.CheckDangerLine(line);
    EXPECT_TRUE(referee.IsGameOver());
    EXPECT_EQ(game.Logged("LevelFailed: 1 Reason: danger_line"), 1);

    int events = 0;
    referee.OnDangerChanged.Attach(game, [&](float) { ++events; });
    referee.OnScoreChanged.Attach(game, [&](int) { ++events; });
    referee.OnShotsChanged.Attach(game, [&](int) { ++events; });
    const int movesLeft = referee.ShotsRemaining();
    // A height far above the line would bring danger back to 0 if the level were still running.
    referee.CheckDangerLine(line + 10);
    referee.OnBubbleFired();
    referee.OnBubblesMatched(3, {});
    referee.OnBubblesUnsupportedDropped(4, {});
    EXPECT_EQ(events, 0);
    EXPECT_EQ(referee.DangerIntensity(), 1);
    EXPECT_EQ(referee.ShotsRemaining(), movesLeft);
    EXPECT_EQ(game.Score(), 0);
}

TEST(Referee, AGoalMetByAPoppedGroupEndsTheLevelAfterTheGroupHasScored) {
    TestGame game = TestGame::Level({"G"}, {.goals = {{.type = "PopColor", .key = "r", .count = 3}}});
    GameManager& referee = game.Referee();
    // Four types but fewer colours: entries without a colour must not count towards the goal. Two
    // reds leave it at 2 of 3, and one more completes it. The lower-case key matches "R".
    const std::vector<BubbleType> popped(4, BubbleType::Normal);
    const std::vector<std::string> colors{"R", "R"};
    referee.OnBubblesMatched(3, {});
    referee.OnBubblesMatchedDetailed(popped, colors);
    EXPECT_FALSE(referee.IsGameOver()) << "a missing colour is no red bubble";

    // The score is reported before the details that meet the goal, so this group still earns its
    // doubled 60.
    referee.OnBubblesMatched(3, {});
    referee.OnBubblesMatchedDetailed(popped, std::vector<std::string>{"R"});
    EXPECT_TRUE(referee.IsGameOver());
    EXPECT_EQ(game.Score(), 30 + 60);
    referee.OnBubblesUnsupportedDropped(4, {});
    EXPECT_EQ(game.Score(), 30 + 60);
}

TEST(Referee, HearsOfTheLowestBubbleAtTheEndOfATurn) {
    TestGame game = TestGame::Level({"G"});
    game.Settle();
    // The shot comes to rest two rows above the line, which gives (4 - 2) / (4 - 1) = 2/3 with the
    // usual distances.
    game.Referee().dangerLine->SetPosition(game.Grid().CellToWorld({0, 3}));
    game.Shoot("R", {0, 1});
    game.Settle();
    EXPECT_NEAR(game.Referee().DangerIntensity(), 2.0f / 3, 1e-4f);
}

} // namespace
} // namespace Velloran::Fizzlark
