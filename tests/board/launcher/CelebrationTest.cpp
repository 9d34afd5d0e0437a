/*
 * Plays levels until the referee calls the game over, then checks the fireworks made from the
 * moves left. Each test hands the running game to Watch, which steps it frame by frame and
 * collects the bubbles that fly up. The first test checks their number, direction and speed, the
 * second that those caught by a crowded board change neither the result nor the grid.
 */
#include <gtest/gtest.h>

#include "engine/physics/Body.h"
#include "support/TestGame.h"

namespace Velloran::Fizzlark {
namespace {

constexpr double CelebrationTime = 4;

/// Runs the celebration to its end, and gives every firework that it sent up. `look` sees them after each frame.
std::vector<Ref<Bubble>> Watch(TestGame& game, const std::function<void(const Bubble&)>& look) {
    std::vector<Ref<Bubble>> fireworks;
    for (double time = 0; time < CelebrationTime; time += TestGame::FrameTime) {
        game.Step();
        for (Bubble* bubble : Stage::FindAll<Bubble>()) {
            const Body& body = *bubble->GetNode().Get<Body>();
            // A bubble counts from the first frame in which it moves without falling. It stays
            // known, so `look` still sees it when it has stuck and its speed is zero.
            const bool known = std::find(fireworks.begin(), fireworks.end(), bubble) != fireworks.end();
            const bool isNew = !known && !bubble->isFalling && Length(body.Velocity()) > 0;
            if (isNew) fireworks.emplace_back(bubble);
            if (known || isNew) look(*bubble);
        }
    }
    return fireworks;
}

TEST(Celebration, SendsUpAFireworkForEachMoveLeftAndEmptiesTheLauncher) {
    for (const auto& [movesLeft, expected] : {std::pair{0, 0}, {3, 3}, {75, 40}}) {
        SCOPED_TRACE(movesLeft);
        TestGame game = TestGame::Level({"R R"}, {.moves = movesLeft + 1, .palette = {"B"}});
        game.Shoot("R", {2, 0});
        ASSERT_TRUE(game.RunUntil([&] { return game.Referee().IsGameOver(); }));

        bool isFirst = true;
        const auto fireworks = Watch(game, [&isFirst](const Bubble& firework) {
            EXPECT_TRUE(firework.colorKey == "R" || firework.colorKey == "B");
            // Later ones jostle each other. Gravity has had one step to bend the first one's 55 degrees.
            if (!std::exchange(isFirst, false)) return;
            const Vec2 velocity = firework.GetNode().Get<Body>()->Velocity();
            EXPECT_LT(Degrees(std::atan2(std::abs(velocity.x), velocity.y)), 57);
            EXPECT_NEAR(Length(velocity), 9, 2.3f);
        });
        EXPECT_EQ(std::ssize(fireworks), expected);
        // With no move left nothing goes up, and the loaded bubble and the next one stay.
        EXPECT_EQ(Bubble::ActiveCount(), expected > 0 ? 0 : 2);
        EXPECT_EQ(game.Problems(), "");
    }
}

TEST(Celebration, FireworksThatStickToTheBoardLeaveItAgainAndChangeNoResult) {
    // The crowded rows give fireworks something to stick to. The two reds below them and the shot
    // make the 3 of the goal, and 41 moves less that shot leave 40.
    BoardRows rows(7, "G Y B_ICE G Y B G Y B G");
    rows.emplace_back("R R");
    TestGame game = TestGame::Level(rows, {.moves = 41, .goals = {{"popcolor", "R", 3}}});
    GameManager& referee = game.Referee();
    game.Shoot("R", {2, 7});
    ASSERT_TRUE(game.RunUntil([&] { return referee.IsGameOver(); }));
    const auto result = [&] {
        return std::tuple(game.Score(), referee.ShotsRemaining(), referee.CoinsEarnedThisLevel(),
                          referee.DangerIntensity(), game.Logged("YOU WIN"), game.Logged("YOU LOSE"));
    };
    const auto atTheWin = result();

    bool someStuck = false;
    const auto fireworks = Watch(game, [&](const Bubble& firework) {
        someStuck |= firework.isAttached;
        EXPECT_FALSE(firework.IsPopping() && game.At(firework.GetCell()) == &firework);
    });
    game.Settle();

    EXPECT_TRUE(someStuck);
    // A reference reads null once its bubble is destroyed, so no firework may outlive the
    // celebration.
    EXPECT_TRUE(std::ranges::none_of(fireworks, &Ref<Bubble>::Get));
    EXPECT_EQ(result(), atTheWin);
    EXPECT_EQ(game.GridFaults() + game.Problems(), "");
}

} // namespace
} // namespace Velloran::Fizzlark
