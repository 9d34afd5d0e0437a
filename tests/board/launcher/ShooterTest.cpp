/*
 * Drives the launcher through a simulated pointer and checks aiming, firing, reloading, swapping,
 * colour rolls and the aim trail. Most tests build a Range, whose board never matches or drops
 * anything, so that bubbles and moves change only through the shots. A press starts an aim, moves
 * turn the barrel and the trail with it, and a release fires or cancels; the next bubble moves up
 * a moment later. Results are read from the barrel's rotation, from named trail nodes, from the
 * moves left and from counts of log lines.
 */
#include <gtest/gtest.h>

#include "board/launcher/Shooter.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "support/Allocations.h"
#include "support/TestGame.h"

namespace Velloran::Fizzlark {
namespace {

constexpr int Moves = 500;
constexpr float Tolerance = 0.01f;

/// One row of rocks between two yellows: nothing matches, and nothing falls.
TestGame Range(const LaunchOptions& launch = {}) {
    return TestGame::Level({"Y ROCK ROCK ROCK ROCK ROCK ROCK ROCK ROCK ROCK Y"},
                           {.moves = Moves, .palette = {"R", "G", "B"}, .launch = launch});
}

Vec2 Origin(const TestGame& game) {
    return game.Launcher().shootPoint->Position();
}

/// To the right of straight up.
float BarrelAngle(const TestGame& game) {
    return -std::remainder(game.Launcher().topPivot->Rotation(), 360.0f);
}

// Holds only for a game that began with `Moves` moves, as those from Range do.
int ShotsFired(const TestGame& game) {
    return Moves - game.Referee().ShotsRemaining();
}

bool TrailShows() {
    return Stage::FindNode("AimTrailRoot") != nullptr;
}

Vec2 PlaceOf(std::string_view name) {
    return Stage::FindNode(name)->Position();
}

Color ColorOf(std::string_view name) {
    return Stage::FindNode(name)->Get<SpriteRenderer>()->color;
}

/// The loaded colour, then the next.
std::string Loaded(const TestGame& game) {
    return game.Launcher().CurrentBubble()->colorKey + game.Launcher().NextBubble()->colorKey;
}

// Deals again until chance gives this pair, so that a test can tell the two bubbles apart.
void LoadRedThenBlue(const TestGame& game) {
    while (Loaded(game) != "RB") game.SetColors({"R", "B"});
}

// Runs each of its tests once with a mouse and once with a finger. `game` is built before the
// constructor body sets its pointer, so the device applies from the first press.
class ShooterByDevice : public testing::TestWithParam<PointerDevice> {
protected:
    ShooterByDevice() { game.pointer = GetParam(); }

    TestGame game = Range();
};

INSTANTIATE_TEST_SUITE_P(, ShooterByDevice, testing::Values(PointerDevice::Mouse, PointerDevice::Touch),
                         [](const auto& test) { return test.param == PointerDevice::Mouse ? "Mouse" : "Touch"; });

TEST_P(ShooterByDevice, TheBarrelFollowsThePointerWithinItsLimits) {
    // The order matters: the second case expects the 45 that the first one left. An offset of
    // {0.7, 0} points 90 degrees to the right, and the barrel stops at 80.
    const std::pair<Vec2, float> cases[] = {
        {{1, 1}, 45}, {{0.02f, 0.02f}, 45}, // Too near the launcher to count.
        {{0, 3}, 0},  {{-1, 1}, -45},       {{0.7f, 0}, 80}, {{-2, 0}, -80}, {{0, -0.14f}, 0}, {{0.12f, -0.1f}, 45},
    };
    game.Aim(0);
    for (const auto& [offset, angle] : cases) {
        game.Move(game.OnScreen(Origin(game) + offset));
        // The barrel turns towards the pointer gradually, so it gets a second to arrive.
        game.Run(1);
        EXPECT_NEAR(BarrelAngle(game), angle, Tolerance) << offset.x << ", " << offset.y;
        EXPECT_TRUE(TrailShows());
    }
    EXPECT_EQ(ShotsFired(game), 0);
}

TEST_P(ShooterByDevice, AShotSnapsUnderWhatItWasAimedAtAndTheNextBubbleMovesUp) {
    LoadRedThenBlue(game);
    const Ref<Bubble> shot = game.FireAt(game.Grid().CellToWorld({3, 1}));
    EXPECT_FALSE(TrailShows());
    EXPECT_EQ(ShotsFired(game), 1);
    // At 0.3 seconds the shot is about 3 units away, which makes some 10 units a second, and the
    // launcher is still empty. By 0.4 seconds the next bubble is in place.
    game.Run(0.3);
    EXPECT_FALSE(game.Launcher().GetCurrentBubble());
    EXPECT_NEAR(Distance(shot->GetNode().Position(), Origin(game)), 3, 0.25);

    game.Run(0.1);
    ASSERT_TRUE(game.Launcher().GetCurrentBubble());
    EXPECT_EQ(Loaded(game).front(), 'B');
    EXPECT_EQ(game.Launcher().GetCurrentBubble()->Position(), Origin(game));
    EXPECT_FLOAT_EQ(game.Launcher().GetCurrentBubble()->Scale().x, game.Grid().BubbleScale());
    game.Settle();
    EXPECT_EQ(game.Board().back(), "- - - R");
    EXPECT_EQ(game.GridFaults() + game.Problems(), "");
}

TEST_P(ShooterByDevice, ABankShotGoesWhereTheTrailShows) {
    const float size = game.Grid().bubbleSize;
    // The centre of a bubble in the last column is as far right as a shot's centre can go, so the
    // path turns there and not at the edge of the board.
    const float wall = game.Grid().CellToWorld({10, 0}).x;
    game.Aim(35);
    EXPECT_NEAR(PlaceOf("BounceMarker").x, wall, Tolerance);
    // The launcher stands at x = 0. At 35 degrees from straight up, the path rises by wall /
    // tan(35), about 1.43 times its way sideways.
    EXPECT_NEAR(PlaceOf("BounceMarker").y, Origin(game).y + wall / std::tan(Radians(35)), Tolerance);
    EXPECT_GT(ColorOf("BounceMarker").a, 0);
    const Vec2 landing = PlaceOf("LandingMarker");
    EXPECT_LT(landing.x, wall - 2 * size);

    // Taken before the release, because firing removes the bubble from the launcher.
    const Ref<Bubble> shot = game.Launcher().CurrentBubble();
    game.Release();
    game.Settle();
    EXPECT_TRUE(shot->isAttached);
    // The shot snaps into a cell and may end a little off the marker, so the limit is 0.6 of a
    // bubble.
    EXPECT_LT(Distance(shot->GetNode().Position(), landing), size * 0.6f);
}

TEST_P(ShooterByDevice, AReleaseBelowTheLauncherCancelsUnlessThePointerCameBack) {
    // Just past the limit: a pointer 0.14 below the launcher still aims, one 0.16 below does not.
    const Vec2 below = game.OnScreen(Origin(game) + Vec2{0.3f, -0.16f});
    game.Launcher().debugAimLog = true;
    game.Aim(30);
    game.Move(below);
    EXPECT_FALSE(TrailShows());
    EXPECT_NEAR(BarrelAngle(game), 30, Tolerance);
    game.Release();
    game.Step();
    EXPECT_EQ(ShotsFired(game), 0);
    EXPECT_EQ(game.Logged("[RELEASE] locked=True → CANCELLED"), 1);
    EXPECT_EQ(game.Logged("<<< DRAG END → CANCELLED"), 1);

    game.Press(below);
    game.Move(game.OnScreen(Origin(game) + Vec2{-1, 1}));
    EXPECT_NEAR(BarrelAngle(game), -45, Tolerance) << "the aim jumps to a pointer that comes back";
    game.Move(game.OnScreen(Origin(game) + Vec2{0, 1}));
    EXPECT_NEAR(BarrelAngle(game), -42.1f, 0.1f) << "and then follows it slowly";
    game.Release();
    EXPECT_EQ(ShotsFired(game), 1);
}

TEST_P(ShooterByDevice, TheSwapButtonExchangesTheBubblesAndFiresNothing) {
    LoadRedThenBlue(game);
    const Node& red = *game.Launcher().GetCurrentBubble();
    game.Click("SwapButton");
    game.Click("SwapButton");
    // All this happens in mid-swap, so the red bubble is between the two places and neither the
    // second click nor the tap may have an effect.
    game.Tap(game.OnScreen({0, 0}));
    EXPECT_NE(red.Position(), Origin(game));
    EXPECT_NE(red.Position(), game.Launcher().previewPoint->Position());
    game.Run(0.2);
    EXPECT_EQ(Loaded(game), "BR") << "a second tap in mid-swap does nothing";
    EXPECT_LT(Distance(red.Position(), game.Launcher().previewPoint->Position()), 1e-5f);
    EXPECT_EQ(ShotsFired(game), 0);

    EXPECT_EQ(game.Fire(0)->colorKey, "B");
    game.Click("SwapButton");
    game.Settle();
    EXPECT_EQ(Loaded(game).front(), 'R') << "there is nothing to swap right after a shot";
}

TEST(Shooter, TheStoredSensitivitySetsHowFastTheAimFollows) {
    // The pointer is 45 degrees to the right, and the angles are read straight after the press. At
    // 30 the barrel has covered half the way, at 100 all of it.
    for (const auto& [sensitivity, angle] : {std::pair{4.0f, 2.75f}, {30.0f, 22.5f}, {100.0f, 45.0f}}) {
        const auto store = [value = sensitivity] { Prefs::SetFloat("AimSensitivity", value); };
        TestGame game = Range({.prepare = [&](TestGame& self) { self.EditStore(store); }});
        game.Press(game.OnScreen(Origin(game) + Vec2{1, 1}));
        EXPECT_NEAR(BarrelAngle(game), angle, Tolerance);
    }
}

// A frame at time scale 0 and a trip to the background both drop the aim. The release that follows
// then belongs to no press and must not even be logged.
TEST(Shooter, AnInterruptedAimFiresNothing) {
    const std::function<void(TestGame&)> interruptions[] = {
        [](TestGame& game) {
            Time::SetScale(0);
            game.Step();
            Time::SetScale(1);
        },
        [](TestGame& game) {
            game.Running().EnterBackground();
            game.Running().EnterForeground();
        },
    };
    for (const auto& interrupt : interruptions) {
        TestGame game = Range();
        game.Aim(20);
        interrupt(game);
        game.Step();
        EXPECT_FALSE(TrailShows());
        game.Release();
        game.Click("SwapButton");
        EXPECT_EQ(ShotsFired(game), 0);
        EXPECT_EQ(game.Logged("[RELEASE]"), 0);
    }
}

TEST(Shooter, RefusesAPressWhileReloadingAndWithNoMoveLeft) {
    TestGame game = TestGame::Level({"Y G"}, {.moves = 2});
    game.Fire(0);
    // This tap comes during the reload. The later one waits 0.4 seconds, long enough for a reload,
    // so there it is the spent moves that refuse it.
    game.Tap(game.OnScreen({0, 0}));
    EXPECT_EQ(game.Logged("Touch blocked by state: canShoot=False, isSwapping=False, powerup=False, gameOver=False, "
                          "timeScale=1<"),
              1);
    game.Fire(10);
    game.Run(0.4);
    game.Tap(game.OnScreen({0, 0}));
    EXPECT_EQ(game.Logged("Touch blocked"), 2);
    // One for each real shot; a blocked tap never gets as far as a release.
    EXPECT_EQ(game.Logged("[RELEASE]"), 2);
}

TEST(Shooter, ATapBeforeTheLevelHasLoadedFiresNothing) {
    TestGame game = Range();
    Stage::LoadScene("Gameplay");
    game.Step();
    game.Tap(Vec2(Screen::Size()) / 2.0f);
    game.Settle();
    EXPECT_EQ(ShotsFired(game), 0);
}

TEST(Shooter, ATurnThatEndsBeforeTheReloadDoesNotLetAnEmptyLauncherFire) {
    TestGame game = Range();
    game.Fire(0);
    // Ending the turn by hand lets the launcher accept a press again while it is still empty. The
    // tap is logged as a release, but no move is spent.
    game.Grid().ResolveTurn();
    game.Tap(game.OnScreen({0, 0}));
    game.Settle();
    EXPECT_EQ(game.Logged("[RELEASE]"), 2);
    EXPECT_EQ(ShotsFired(game), 1);
    EXPECT_TRUE(game.Launcher().GetCurrentBubble());
}

TEST(Shooter, ALossRightAfterAShotLeavesItEmptyOnlyUntilTheLossIsTakenBack) {
    TestGame game = Range({.gameplay = {.inScenePanels = true}});
    game.Fire(0);
    game.Referee().TriggerLose(true);
    // Much longer than a reload takes, so it is the loss that keeps the launcher empty.
    game.Run(1);
    EXPECT_FALSE(game.Launcher().GetCurrentBubble());

    game.Referee().GrantExtraMoves(GameManager::ExtraMoves);
    game.Step();
    ASSERT_TRUE(game.Launcher().GetCurrentBubble());
    game.Fire(20);
    EXPECT_EQ(game.Logged("OnBubbleFired"), 2);
}

TEST(Shooter, RollsEveryColourButNoneThreeTimesInARow) {
    TestGame game = Range();
    game.SetColors({"R", "B"});
    std::string rolls;
    for (int i = 0; i < 60; ++i) {
        const Ref<Bubble> shot = game.Fire(0);
        rolls += shot->colorKey;
        // Shots are removed at once, so that 60 of them never reach the board.
        shot->GetNode().Destroy();
    }
    for (const char* run : {"RR", "BB"}) EXPECT_NE(rolls.find(run), std::string::npos) << rolls;
    for (const char* run : {"RRR", "BBB"}) EXPECT_EQ(rolls.find(run), std::string::npos) << rolls;

    game.Run(0.4);
    game.SetColors({"P"});
    // With one colour there is nothing else to roll, so the limit of two in a row gives way.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(game.Fire(0)->colorKey, "P");
    game.SetColors({});
    game.Run(0.4);
    EXPECT_EQ(game.Problems(), "allowedColors is EMPTY — check LevelLoader\n");
}

TEST(Shooter, DealsASingleColourWithoutDrawingFromTheSharedGenerator) {
    // One colour has only one answer, so dealing it leaves the generator's numbers to the rest of the game.
    const auto nextDraw = [](bool dealt) {
        TestGame game = Range();
        if (dealt) game.SetColors({"P"});
        return Random::Int(0, 1 << 30);
    };
    // Comparing the two numbers works only because fresh games leave the generator in the same
    // state.
    const int untouched = nextDraw(false);
    EXPECT_EQ(nextDraw(true), untouched);
}

TEST(AimTrail, EndsOnTheBoardAsItIsNow) {
    TestGame game = Range();
    game.Settle();
    game.Aim(0);
    const float size = game.Grid().bubbleSize;
    // Column 5 is the middle one, straight above the launcher, so the path ends one bubble's width
    // below its rock.
    const Vec2 underRock = game.Grid().CellToWorld({5, 0}) - Vec2{0, size};
    EXPECT_LT(Distance(PlaceOf("LandingMarker"), underRock), Tolerance);
    EXPECT_EQ(ColorOf("BounceMarker"), Colors::Clear);
    EXPECT_EQ(Stage::FindNode("BounceMarker")->FindChild("Outline")->Get<SpriteRenderer>()->color.a, 0);
    game.Release();

    game.Aim(0);
    EXPECT_LT(Distance(PlaceOf("LandingMarker"), underRock), size / 4) << "the shot in flight is no obstacle";
    game.Settle();
    EXPECT_LT(PlaceOf("LandingMarker").y, underRock.y - size / 2) << "but it is once it has landed";

    const float before = PlaceOf("LandingMarker").y;
    game.Grid().gridRoot->SetPosition(game.Grid().gridRoot->Position() - Vec2{0, 1});
    game.Step();
    EXPECT_NEAR(PlaceOf("LandingMarker").y, before - 1, Tolerance) << "the path follows a board that scrolls";
}

TEST(AimTrail, RunsAlongThePathInTheLoadedColourAndAllocatesNothing) {
    TestGame game = Range();
    game.Settle();
    game.SetColors({"G"});
    game.Aim(70);
    const Vec2 bounce = PlaceOf("BounceMarker");
    const Vec2 end = PlaceOf("LandingMarker");
    EXPECT_NEAR(end.x, -bounce.x, Tolerance) << "the second wall ends the path";

    // Distance from a line: the part of the offset that lies along the line's unit normal.
    const auto offLine = [](Vec2 point, Vec2 from, Vec2 to) {
        return std::abs(Dot(point - from, Rotated(Normalized(to - from), 90)));
    };
    const auto pieces = Stage::FindNode("AimTrailRoot")->Children();
    EXPECT_EQ(std::ssize(pieces), game.Launcher().trailBubbleCount + 2);
    int pastTheBounce = 0;
    for (const Node* piece : pieces) {
        const Vec2 at = piece->Position();
        EXPECT_LT(std::min(offLine(at, Origin(game), bounce), offLine(at, bounce, end)), 0.17f);
        EXPECT_EQ(piece->Get<SpriteRenderer>()->color.WithAlpha(1), (Color{0.2f, 0.85f, 0.3f}));
        pastTheBounce += at.y > bounce.y;
    }
    // The first leg runs from the middle to a wall and the second from wall to wall, so about two
    // thirds of the path lies past the bounce.
    EXPECT_GT(pastTheBounce, std::ssize(pieces) / 2);

    game.Move(game.OnScreen({2, 0}));
    game.Run(1);
    game.Move(game.OnScreen(Origin(game) + Vec2{2, 0.75f}));
    // The pointer has just moved, so the aim is still turning and the trail is laid out anew while
    // allocations are counted.
    EXPECT_EQ(CountAllocations([&] { game.Step(10); }), 0);
}

TEST(Launcher, TheSwapButtonLiesOverTheHolderOnEveryScreen) {
    TestGame game = Range();
    for (const Device& device : {Screens::NotchedPhone, Screens::Tablet, Screens::Phone, Device{{1600, 700}}}) {
        game.Resize(device.screen, device.insets);
        const Rect button = Stage::FindNode("SwapButton")->Get<UiRect>()->ScreenRect();
        EXPECT_LT(Distance(button.Center(), game.OnScreen(game.Launcher().previewPoint->Position())), 1);
        EXPECT_GE(std::min(button.size.x, button.size.y) / Canvas::ScaleFactor(), 96);
        game.Click("SwapButton");
    }
}

TEST(Launcher, TheFlattestShotOfTheLargestBubblesClearsTheNextOne) {
    TestGame game = Range({.device = Screens::Tablet});
    // The barrel stops at 80 degrees to the left, so this asks for the flattest shot there is.
    const Ref<Bubble> shot = game.Fire(-90);
    float least = game.Grid().bubbleSize * 2;
    for (int frame = 0; frame < 15; ++frame) {
        game.Step();
        least = std::min(least, Distance(shot->GetNode().Position(), game.Launcher().previewPoint->Position()));
    }
    // Two bubbles touch when their centres are one bubble size apart, so the shot must stay
    // farther away than that.
    EXPECT_GT(least, game.Grid().bubbleSize);
}

} // namespace
} // namespace Velloran::Fizzlark
