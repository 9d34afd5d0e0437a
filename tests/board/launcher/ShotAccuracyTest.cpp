/*
 * Checks where fired bubbles come to rest. Geometry predicts the landing cell by tracing straight
 * lines and wall bounces over the grid, and the sweep compares that with the cell the running game
 * gives. Each shot of the sweep is taken off again, so that the next one meets the same board. The
 * other tests let two shots collide in flight and play many random rounds, where Geometry at most
 * tells whether a moving bubble is still inside the playfield.
 */
#include <random>

#include <fmt/core.h>
#include <gtest/gtest.h>

#include "engine/physics/Body.h"
#include "support/TestGame.h"

namespace Velloran::Fizzlark {
namespace {

constexpr int Cols = 11;
constexpr float AngleLimit = 80;
constexpr float InstantAim = 1000;

/// The board as plain numbers, to work out a shot without the physics.
class Geometry {
public:
    // The limits are for the centre of a flying bubble, so its radius is taken off the half width
    // and off the top of row 0. Later members are computed from earlier ones, so the order in
    // which the fields are declared matters.
    explicit Geometry(const TestGame& game)
        : grid(game.Grid()),
          origin(game.Launcher().shootPoint->Position()),
          flightRadius(grid.bubbleSize / 2 * game.Launcher().collisionForgiveness),
          farthestX(grid.bubbleSize * Cols / 2 - flightRadius),
          highestY(grid.CellToWorld({0, 0}).y + grid.bubbleSize / 2 - flightRadius) {}

    /// Whether a shot can be there.
    bool Holds(Vec2 point) const {
        constexpr float Slack = 0.005f;
        return std::abs(point.x) <= farthestX + Slack && point.y <= highestY + Slack && point.y >= -Floor;
    }

    // Each pass moves to whichever comes first: wall, ceiling or bubble. Only a wall keeps the
    // loop going, with the sideways direction turned round. The angle must stay below 90 degrees
    // to either side, as heading.y has to be positive for the ceiling to be reached.
    Cell CellFor(float degrees) const {
        Vec2 at = origin;
        Vec2 heading = Rotated({0, 1}, -degrees);
        while (true) {
            // Multiplying at.x by the sign of travel lets one formula serve both walls: with
            // farthestX 5 and at.x 2, a shot to the left has 7 to cover and one to the right 3.
            // Straight up, the division by zero gives infinity, which never wins.
            const float toWall = (farthestX - at.x * std::copysign(1.0f, heading.x)) / std::abs(heading.x);
            const float toCeiling = (highestY - at.y) / heading.y;
            const auto [toBubble, struck] = FirstBubble(at, heading);
            const float way = std::min({toWall, toCeiling, toBubble});
            at += heading * way;
            // std::min returns one of its arguments unchanged, so comparing floats for equality
            // works here. On a tie the bubble goes before the ceiling.
            if (way == toBubble) return FreeCellBeside(struck, at);
            if (way == toCeiling) return {RoundToInt((at.x - grid.CellToWorld({0, 0}).x) / grid.bubbleSize), 0};
            heading.x = -heading.x;
        }
    }

private:
    static constexpr float Floor = 5;
    static constexpr float Never = std::numeric_limits<float>::infinity();

    std::pair<float, Cell> FirstBubble(Vec2 from, Vec2 heading) const {
        const float reach = flightRadius + grid.bubbleSize / 2;
        std::pair<float, Cell> first{Never, {}};
        for (const Bubble* bubble : grid.GetAllBubbles()) {
            const Vec2 toCenter = grid.CellToWorld(bubble->GetCell()) - from;
            const float along = Dot(toCenter, heading);
            const float aside = Dot(toCenter, Rotated(heading, 90));
            // Skips bubbles behind the shot and those it passes by, which also keeps the square
            // root below from getting a negative argument.
            if (along < 0 || std::abs(aside) > reach) continue;
            // Goes back from the closest approach to the first touch: with reach 1, aside 0.6 and
            // along 3, contact comes after 3 - 0.8 = 2.2.
            const float way = along - std::sqrt(reach * reach - aside * aside);
            if (way < first.first) first = {way, bubble->GetCell()};
        }
        return first;
    }

    Cell FreeCellBeside(Cell struck, Vec2 at) const {
        // Taken cells and those off the board rank at infinity, so the nearest free neighbour
        // wins. Odd rows are one cell shorter, with columns 0 to 9 instead of 0 to 10.
        return std::ranges::min(NeighborCells(struck), {}, [&](Cell cell) {
            const bool onBoard = cell.row >= 0 && cell.col >= 0 && cell.col < Cols - IsOddRow(cell.row);
            return onBoard && !grid.BubbleAt(cell) ? Distance(grid.CellToWorld(cell), at) : Never;
        });
    }

    const GridManager& grid;
    Vec2 origin;
    float flightRadius;
    float farthestX;
    float highestY;
};

TEST(ShotAccuracy, ASweepOfARaggedBoardTakesTheCellsThatGeometryGives) {
    const BoardRows ragged{"R G B R - - G B R G B", //
                           " G B R - - - R G - R ", //
                           "B - G B - - - B - - G", //
                           " R - R - - - G R - B ", //
                           "- G - B - - - - G - -", //
                           " B - - - - - - R - - "};
    constexpr int ShotsPerScreen = 200;
    int shots = 0;
    int exact = 0;
    for (const Device& device : Screens::All) {
        TestGame game = TestGame::Level(ragged, {.moves = 2 * ShotsPerScreen, .launch = {.device = device}});
        game.Launcher().aimSmoothSpeed = InstantAim;
        // With no waves to wait out, the board is at rest for every shot.
        game.Grid().waveMaxRadius = 0;
        // No P is on the board, so a shot finds no group of its own colour to pop.
        game.SetColors({"P"});
        game.Settle();
        const Geometry geometry(game);

        for (int i = 0; i < ShotsPerScreen; ++i, ++shots) {
            // Dividing by one less than the count makes both ends part of the sweep: shot 0 goes
            // at -80 degrees and shot 199 at 80.
            const float degrees = Lerp(-AngleLimit, AngleLimit, static_cast<float>(i) / (ShotsPerScreen - 1));
            const Cell expected = geometry.CellFor(degrees);
            const Ref<Bubble> shot = game.Fire(degrees);
            // Leaving the playfield ends the wait too, so that a lost shot is reported with its
            // angle.
            ASSERT_TRUE(game.RunUntil([&] { return shot->isAttached || !geometry.Holds(shot->GetNode().Position()); }));
            ASSERT_TRUE(shot->isAttached) << "the shot at " << degrees << " degrees left the playfield";
            exact += shot->GetCell() == expected;
            game.Grid().RemoveFromGrid(shot);
            shot->GetNode().Destroy();
        }
        EXPECT_EQ(game.Board(), Rows(ragged));
    }
    RecordProperty("exact", fmt::format("{} of {}", exact, shots));
    // At least 98 in 100, kept in whole numbers: of 200 shots, 196 must match.
    EXPECT_GE(exact * 100, shots * 98) << exact << " of " << shots;
}

TEST(ShotAccuracy, AShotThatAnotherKnocksLevelStillReachesTheBoard) {
    TestGame game = TestGame::Level({"R G B R G B R G B R G"});
    game.SetColors({"P"});
    const Ref<Bubble> upper = game.Fire(AngleLimit);
    const Ref<Bubble> lower = game.Fire(-AngleLimit);
    game.Step(2);
    // One right above the other, they trade their upward speeds when they meet.
    upper->GetNode().SetPosition({0, 0});
    upper->GetNode().Get<Body>()->SetVelocity({5, 0});
    lower->GetNode().SetPosition({0, -0.6f});
    lower->GetNode().Get<Body>()->SetVelocity({5, 8});
    game.Settle();
    EXPECT_TRUE(upper->isAttached && lower->isAttached);
}

TEST(ShotAccuracy, HundredsOfQuickRandomShotsLeaveTheGridSound) {
    const BoardRows mixed{"R G B R G B R G B R G",                 //
                          " G B_ICE R ROCK B R_DUST G B_SOAP R G", //
                          "B R G_DUST B R G B R_ICE G B R",        //
                          " R_SOAP G B R G ROCK B R G B"};
    constexpr int Rounds = 20;
    constexpr int ShotsPerRound = 20;
    // A fixed seed and a plain remainder give the same sequence with every standard library, which
    // the standard distributions do not promise.
    std::mt19937 random(7);
    const auto upTo = [&random](unsigned most) { return static_cast<int>(random() % (most + 1)); };

    TestGame game = TestGame::Level(mixed, {.moves = 2 * ShotsPerRound});
    int fired = 0;
    for (int round = 0; round < Rounds; ++round) {
        game.PlayLevel(1);
        game.Launcher().aimSmoothSpeed = InstantAim;
        const Geometry geometry(game);
        const auto ready = [&] {
            for (const Bubble* bubble : Stage::FindAll<Bubble>()) {
                // Dropped bubbles are dynamic as well but may leave the playfield, so they are
                // left out.
                const bool flies = !bubble->isFalling && bubble->GetNode().Get<Body>()->Type() == BodyType::Dynamic;
                EXPECT_TRUE(!flies || geometry.Holds(bubble->GetNode().Position())) << "a shot left the playfield";
            }
            return game.Referee().IsGameOver() || game.IsReadyToFire();
        };

        // The order of the conditions matters: the game must first come to rest from the last shot
        // before it can be asked whether it is over.
        for (int i = 0; i < ShotsPerRound && game.RunUntil(ready) && !game.Referee().IsGameOver(); ++i, ++fired) {
            game.Fire(static_cast<float>(upTo(1600)) / 10 - AngleLimit);
            // Now and then a frame is long, as on a busy phone.
            if (upTo(4) == 0) game.StepBy(upTo(300) / 1000.0);
        }
        game.Settle();
        ASSERT_EQ(game.GridFaults(), "") << "round " << round;
        const auto loose = Stage::FindAll<Bubble>().size() - game.Grid().GetAllBubbles().size();
        EXPECT_LE(loose, 2U) << "only the launcher's bubbles are off the board, round " << round;
    }
    EXPECT_GE(fired, 300);
    EXPECT_EQ(game.Problems(), "");
}

} // namespace
} // namespace Velloran::Fizzlark
