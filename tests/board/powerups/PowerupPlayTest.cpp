/*
 * Plays the powerups in whole levels, by button presses, taps and shots, and compares the board,
 * score, stock, moves and on-screen signs with what is expected. Signs() lists the signs that are
 * present and SignsOf() builds the same list for one active powerup, so a single string comparison
 * also catches leftovers of another. The tap powerups come first, then the rules that the powerups
 * share, the layout of the hint, and last the fireball's flight. AimPaths(), WidthOf() and
 * ExpectBalanced() serve the hint test alone.
 */
#include <gtest/gtest.h>

#include "board/powerups/FireballPowerup.h"
#include "board/powerups/PowerupManager.h"
#include "engine/core/Time.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/graphics/TextLayout.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRect.h"
#include "support/Lookups.h"
#include "support/OnScreen.h"
#include "support/TestGame.h"

namespace Velloran::Fizzlark {
namespace {

using enum PowerupType;

/// Right over the launcher, which faces column 5. A fireball is wide enough to graze columns 4 and 6.
const BoardRows Tower{"G G G G G R G G G G G",  //
                      "- - - - - B - - - -",    //
                      "- - - - - ROCK Y - - -", //
                      "- - - - R_ICE - Y - - -"};

// Looks the instance up at every call, so a test can go on using it after a level or scene has
// been loaded. A manager must exist, since the pointer is not checked.
PowerupManager& Manager() {
    return *PowerupManager::Instance();
}

// An empty part gives the bare name as a std::string, which can be joined to other text.
std::string NameOf(PowerupType type, std::string_view part) {
    return fmt::format("{}{}", PowerupName(type), part);
}

void PressButton(TestGame& game, PowerupType type) {
    game.Click(NameOf(type, "Button"));
}

// The button must be in the scene with a label in its tree, because neither lookup is checked
// here.
Label& Badge(PowerupType type) {
    return *Stage::FindNode(NameOf(type, "Button"))->GetInTree<Label>();
}

// Goes from cell to world to screen, so a test names a column and a row and need not know the
// window's size.
void TapCell(TestGame& game, Cell cell) {
    game.Tap(game.OnScreen(game.Grid().CellToWorld(cell)));
}

/// Everything on the screen that tells of an active powerup.
std::string Signs() {
    std::string signs;
    const auto note = [&signs](const std::string& name) {
        // The separator goes in front of a name once there is one already, so no signs at all give
        // an empty string, which the tests compare with "".
        if (Stage::FindNode(name)) signs += (signs.empty() ? "" : " ") + name;
    };
    note("HintText");
    // The order of the notes is part of the result: hint, highlight, overlay, flame. SignsOf() has
    // to list them in the same order.
    for (const PowerupType type : AllPowerups) {
        note(NameOf(type, "Highlight"));
        note(NameOf(type, "DimOverlay"));
    }
    note("Flame(Clone)");
    return signs;
}

// What Signs() returns when this type alone is active. The fireball shows a flame on the loaded
// bubble's side and no overlay, while the other types dim the screen and show no flame.
std::string SignsOf(PowerupType type) {
    return fmt::format("HintText {} {}", NameOf(type, "Highlight"),
                       type == Fireball ? "Flame(Clone)" : NameOf(type, "DimOverlay"));
}

// Needs a loaded bubble. Right after a shot there may be none, so let the game settle first.
Color LoadedTint(const TestGame& game) {
    return game.Launcher().CurrentBubble()->GetSpriteRenderer()->color;
}

TEST(TapPowerups, PopTheirTargetsForOneOfTheStockAndNoMove) {
    // Cells below are given as column, then row. Odd rows sit half a cell to the right, so (2, 1)
    // touches (2, 0) and (3, 0) above it as well as its neighbours (1, 1) and (3, 1).
    const BoardRows rows{"G R R_ICE B ROCK G R", "Y B R G - -", "Y"};
    const struct {
        PowerupType type;
        Cell tapped;
        BoardRows left;
        // The pin's own target scores nothing: on (0, 1) the 20 comes from the yellow below, which
        // falls. The bomb on (2, 1) takes five at 10 each. On the rock it takes four, for 3 * 10 +
        // 20. The colour ball takes the three plain reds for 30 and leaves the iced one.
        int score;
    } cases[] = {
        {Pin, {0, 1}, {"G R R_ICE B ROCK G R", "- B R G"}, 20},
        {Pin, {2, 0}, {"G R - B ROCK G R", "Y B R G", "Y"}, 0},
        {Bomb, {2, 1}, {"G R - - ROCK G R", "Y", "Y"}, 50},
        {Bomb, {4, 0}, {"G R R_ICE - - - R", "Y B R", "Y"}, 3 * 10 + 20},
        {ColorBall, {1, 0}, {"G - R_ICE B ROCK G", "Y B - G", "Y"}, 30},
    };
    for (auto [type, tapped, left, score] : cases) {
        SCOPED_TRACE(fmt::format("{} on ({}, {})", PowerupName(type), tapped.col, tapped.row));
        TestGame game = TestGame::Level(rows, {.moves = 9});
        // The bomb is played by touch and the others by mouse, so both kinds of pointer are
        // covered.
        game.pointer = type == Bomb ? PointerDevice::Touch : PointerDevice::Mouse;
        // Three in stock, so that the badge must read 2 afterwards. With one it would turn to the
        // offer of an ad.
        Manager().SetCount(type, 3);
        PressButton(game, type);
        TapCell(game, tapped);
        game.Settle();

        EXPECT_EQ(game.Board(), Rows(left));
        EXPECT_EQ(game.Score(), score);
        EXPECT_EQ(Badge(type).Text(), "2");
        EXPECT_EQ(game.Referee().ShotsRemaining(), 9);
        // Each of the three is empty when nothing is wrong. Joined, they make one check whose
        // failure prints whichever of them is not.
        EXPECT_EQ(Signs() + game.GridFaults() + game.Problems(), "");
    }
}

TEST(TapPowerups, StayActiveAndUnspentAfterATapOnWhatTheyCannotPop) {
    TestGame game = TestGame::Level({"G ROCK R_ICE"}, {.moves = 9});
    for (const PowerupType type : {Pin, ColorBall}) {
        const int owned = Manager().GetCount(type);
        PressButton(game, type);
        TapCell(game, {1, 0});
        // An empty cell, and after it the launcher's own shoot point, must neither spend the
        // powerup nor switch it off.
        TapCell(game, {5, 3});
        game.Tap(game.OnScreen(game.Launcher().shootPoint->Position()));
        // Ice is tapped with the colour ball alone, since a pin does pop it and would change the
        // board that is compared below.
        if (type == ColorBall) TapCell(game, {2, 0});
        game.Settle();

        EXPECT_EQ(Signs(), SignsOf(type));
        EXPECT_EQ(Manager().GetCount(type), owned);
    }
    EXPECT_EQ(game.Board(), Rows({"G ROCK R_ICE"}));
    EXPECT_EQ(game.Referee().ShotsRemaining(), 9);
    EXPECT_EQ(game.Logged("Cannot pin a rock!"), 1);
    EXPECT_EQ(game.Logged("Cannot target Ice (hp=2) with ColorBall!"), 1);

    // Once cracked, ice goes with its colour.
    game.At({2, 0})->TakeDamage();
    // The colour ball is still active from the last pass of the loop, so no button is pressed
    // before this tap. Pressing it here would cancel it.
    TapCell(game, {2, 0});
    EXPECT_FALSE(game.At({2, 0}));
}

TEST(Powerups, CanBeCancelledOrReplacedAndHoldTheSwapMeanwhile) {
    TestGame game = TestGame::Level(Tower);
    const Bubble* loaded = game.Launcher().CurrentBubble();
    for (const PowerupType type : AllPowerups) {
        SCOPED_TRACE(PowerupName(type));
        const int owned = Manager().GetCount(type);
        PressButton(game, type);
        EXPECT_EQ(Signs(), SignsOf(type));
        // The same bubble must still be loaded after this click, as the swap is held while a
        // powerup is active.
        game.Click("SwapButton");
        EXPECT_EQ(game.Launcher().CurrentBubble(), loaded);
        // The second press of the same button cancels. Below, another type's button replaces the
        // active powerup, and a right click clears the replacement.
        PressButton(game, type);
        EXPECT_EQ(Signs(), "");

        PressButton(game, type);
        const PowerupType other = type == Bomb ? Pin : Bomb;
        PressButton(game, other);
        EXPECT_EQ(Signs(), SignsOf(other));
        game.Press({200, 500}, PointerButton::Right);
        game.Release(PointerButton::Right);
        EXPECT_EQ(Signs(), "");
        // Matters for the fireball, which tints the loaded bubble: being replaced must give the
        // bubble its own colour back.
        EXPECT_EQ(LoadedTint(game), Colors::White);
        EXPECT_EQ(Manager().GetCount(type), owned);
    }
    PressButton(game, ColorBall);
    game.PressKey(Key::Escape);
    EXPECT_EQ(Signs(), "");
}

TEST(Powerups, AnEmptySlotOffersAnAdThatPaysOneAndActivatesIt) {
    TestGame game = TestGame::Level(Tower);
    for (const PowerupType type : AllPowerups) Manager().SetCount(type, 0);
    // The level is loaded again once the stock is at 0, so its buttons start from empty slots.
    game.PlayLevel(1);
    for (const PowerupType type : AllPowerups) {
        SCOPED_TRACE(PowerupName(type));
        game.ads.outcome = ScriptedAds::Outcome::CloseEarly;
        PressButton(game, type);
        game.Run(0.5);
        EXPECT_EQ(Badge(type).Text(), "AD");
        EXPECT_EQ(Badge(type).color, Colors::Yellow);
        // Compares with this type instead of expecting none, because the powerup that the pass
        // before paid for may still be active.
        EXPECT_NE(Manager().ActivePowerup(), type);

        game.ads.outcome = ScriptedAds::Outcome::RewardThenClose;
        PressButton(game, type);
        game.Run(0.5);
        EXPECT_EQ(Badge(type).Text(), "1");
        EXPECT_EQ(Badge(type).color, Colors::White);
        EXPECT_EQ(Signs(), SignsOf(type));
        // One entry after two ads: the one that was closed early must not count as watched.
        EXPECT_EQ(game.Logged("AdWatched: Powerup_" + NameOf(type, "")), 1);
    }
    // Two ads for each of the four types.
    EXPECT_EQ(game.ads.rewarded.shown, 8);
}

TEST(Powerups, AreClearedUnspentWhenTheLevelEnds) {
    for (const auto& [type, wins] : {std::pair{Bomb, true}, {Fireball, false}}) {
        SCOPED_TRACE(PowerupName(type));
        TestGame game = TestGame::Level({"R R"});
        const int owned = Manager().GetCount(type);
        PressButton(game, type);
        if (wins) {
            // The third red completes the match and empties the board, which wins the level while
            // the bomb is still active.
            game.Shoot("R", {2, 0});
        } else {
            game.Referee().TriggerLose(true);
        }
        ASSERT_TRUE(game.RunUntil([&] { return game.Referee().IsGameOver(); }));
        game.Step();
        EXPECT_EQ(Signs(), "");
        // A win brings one more of each.
        EXPECT_EQ(Manager().GetCount(type), wins ? owned + 1 : owned);

        // Once the game is over, even a direct call must not activate anything, although the stock
        // is not empty.
        Manager().ActivatePowerup(type);
        EXPECT_FALSE(Manager().ActivePowerup());
    }
}

TEST(Powerups, DoNotOutliveTheirScene) {
    TestGame game = TestGame::Level(Tower);
    for (const PowerupType type : AllPowerups) {
        SCOPED_TRACE(PowerupName(type));
        const int owned = Manager().GetCount(type);
        PressButton(game, type);
        // Loading a level while the powerup is active must drop it without taking it from the
        // stock.
        game.PlayLevel(1);
        EXPECT_EQ(Signs(), "");
        EXPECT_FALSE(Manager().ActivePowerup());
        EXPECT_EQ(Manager().GetCount(type), owned);
    }

    // Nor does a fireball in flight end a turn of the next level.
    PressButton(game, Fireball);
    game.Fire(0);
    game.PlayLevel(1);
    game.Run(1);
    // The shot's closing log line would show that its loop went on running in the new level.
    EXPECT_EQ(game.Logged("[Fireball] Loop ended"), 0);

    // A reward that comes too late for its level is kept for later.
    game.ads.holdOpen = true;
    // The shot above spent the last fireball, so this press opens an ad, which is held open until
    // the main menu has replaced the level.
    PressButton(game, Fireball);
    Stage::LoadScene("MainMenu");
    game.Step(3);
    game.ads.holdOpen = false;
    game.Run(0.5);
    // From 0 to 1: the reward goes into the stock, but nothing is activated in a scene without a
    // level.
    EXPECT_EQ(Manager().GetCount(Fireball), 1);
    EXPECT_EQ(Signs() + game.Problems(), "");
}

/// Everything that the aim draws, from the loaded bubble on, at the launcher's widest angles and all between.
std::vector<Rect> AimPaths(TestGame& game) {
    std::vector<Rect> drawn{Drawn(*game.Launcher().CurrentBubble()->GetSpriteRenderer())};
    const Node& launcher = game.Launcher().GetNode();
    const float widest = game.Launcher().maxShootAngle;
    // Sixteen steps from one end to the other. With a widest angle of 80 they would be 10 degrees
    // apart.
    for (float degrees = -widest; degrees <= widest; degrees += widest / 8) {
        game.Aim(degrees);
        // Collects over five frames at each angle, so that whatever moves along the aim is caught
        // in several places.
        for (int frame = 0; frame < 5; ++frame, game.Step()) {
            std::vector<SpriteRenderer*> trail = launcher.FindChild("AimTrailRoot")->GetAllInTree<SpriteRenderer>();
            for (const char* leg : {"FirstLeg", "LastLeg"})
                trail.push_back(launcher.FindChild(leg)->Get<SpriteRenderer>());
            for (const SpriteRenderer* piece : trail) {
                // A piece with no alpha is not visible and must not count as covered by the hint.
                if (piece->color.a > 0) drawn.push_back(Drawn(*piece));
            }
        }
        // Let go below the launcher, which shoots nothing.
        game.Move(TestGame::OnScreen(launcher.Position() - Vec2{0, 2}));
        game.Release();
    }
    return drawn;
}

/// In the hint's own style and size, on one line.
float WidthOf(const Label& hint, float emSize, std::string_view words) {
    TextStyle style = hint.Style();
    style.size = emSize;
    // Both have to be off, because the text is arranged in a box of no size, which would otherwise
    // wrap or shrink it and spoil the width.
    style.wrap = false;
    style.shrinkToFit = false;
    TextLayout line;
    line.Arrange(words, style, {0, 0});
    return line.Size().x;
}

/// A hint of two lines breaks at the space where the two come nearest to the same width.
void ExpectBalanced(Label& hint) {
    const TextLayout& layout = hint.Layout();
    // A hint on one line has no break to judge, so it passes here.
    if (layout.LineCount() != 2) return;
    const std::string& text = hint.Text();
    // Finds the break from the layout itself, by counting the letters whose pen is at the height
    // of the first line.
    const auto firstLine =
        std::ranges::count_if(layout.Letters(), [&](const auto& letter) { return letter.pen.y == layout.Start().y; });
    std::optional<float> taken;
    float nearest = std::numeric_limits<float>::max();
    for (std::size_t space = text.find(' '); space != std::string::npos; space = text.find(' ', space + 1)) {
        const std::string_view before = std::string_view(text).substr(0, space);
        const float difference =
            std::abs(WidthOf(hint, layout.EmSize(), before) - WidthOf(hint, layout.EmSize(), text.substr(space + 1)));
        nearest = std::min(nearest, difference);
        // Matches by letters other than spaces. If the first line of "Shoot to clear a path!" held
        // 12 letters, the break would be the space after "clear".
        if (std::ranges::count_if(before, [](char c) { return c != ' '; }) == firstLine) taken = difference;
    }
    // No space fits the letter count when a line was broken inside a word, so that fails here.
    ASSERT_TRUE(taken) << text;
    EXPECT_LE(*taken, nearest + 0.5f) << text;
}

// A hint that takes two lines may rise over the launcher, which is idle while a tap is awaited, but never over the
// board; the fireball's hint keeps to one line, clear of every path that the aim can take. Each keeps within the
// board's width, and one of two lines breaks where they come out about as wide.
TEST(Powerups, TheHintIsReadableAndLiesClearOfTheBoardAndTheAimOnEveryScreen) {
    constexpr float SmallestLetters = 20;
    for (const Device& device : Screens::All) {
        SCOPED_TRACE(fmt::format("{}x{}", device.screen.x, device.screen.y));
        // More rows than the window shows. The board may grow down to the danger line, so all above it is the board's.
        TestGame game = TestGame::Level(BoardRows(14, "R G B Y R G B Y R G B"), {.launch = {.device = device}});
        auto& hint = Named<Label>("HintText");
        // Screen pixels for one unit of the hint's own layout, needed because the smallest letter
        // size is meant in pixels on the screen.
        const float scale = hint.GetRect().ScreenRect().size.x / hint.GetRect().Width();
        const float dangerLine = TestGame::OnScreen(game.Referee().dangerLine->Position()).y;
        const float ceiling = TestGame::OnScreen(Stage::FindNode("Ceiling")->Position()).y;
        // Screen y grows upwards, so the area starts at the danger line and reaches up to the
        // ceiling, over the full width of the screen.
        std::vector<Rect> board{{{0, dangerLine}, {Vec2(device.screen).x, ceiling - dangerLine}}};
        for (const Bubble* bubble : game.Grid().GetAllBubbles()) board.push_back(Drawn(*bubble->GetSpriteRenderer()));
        const auto [left, right] = BoardSpan();
        const auto expectClear = [left, right](const std::vector<Rect>& taken, std::string_view what) {
            constexpr float Rounding = 0.5f;
            // The strip is checked along with the text, as it could cover something that the text
            // itself leaves free.
            for (const char* part : {"HintText", "HintStrip"}) {
                const Rect shown = Named<UiRect>(part).ScreenRect();
                for (const Rect& area : taken) {
                    EXPECT_FALSE(Overlap(shown, area))
                        << what << ": " << part << " at y " << shown.min.y << " to " << shown.Max().y << " covers "
                        << area.min.y << " to " << area.Max().y;
                }
                EXPECT_GE(shown.min.x, left - Rounding) << what << ": " << part;
                EXPECT_LE(shown.Max().x, right + Rounding) << what << ": " << part;
            }
        };
        const auto expectReadable = [&](PowerupType type) {
            SCOPED_TRACE(PowerupName(type));
            EXPECT_LE(hint.Layout().Size().x, hint.GetRect().Width());
            EXPECT_GE(hint.Layout().EmSize() * scale, SmallestLetters);
            EXPECT_LE(hint.Layout().LinesBox().size.y, hint.GetRect().Height());
            ExpectBalanced(hint);
        };

        // As drawn in the frame of the press, the first of the run included.
        for (const PowerupType type : {Pin, Bomb, ColorBall}) {
            // No step comes between the press and the checks, so a layout that is right only one
            // frame later fails.
            PressButton(game, type);
            expectReadable(type);
            expectClear(board, PowerupName(type));
        }
        PressButton(game, Fireball);
        ASSERT_EQ(hint.Text(), "Shoot to clear a path!");
        expectReadable(Fireball);
        // The fireball is the one powerup that is aimed, so its hint must clear the aim's paths in
        // addition to the board.
        std::vector<Rect> aimed = board;
        std::ranges::copy(AimPaths(game), std::back_inserter(aimed));
        expectClear(aimed, "Fireball");
    }
}

TEST(FireballShot, BurnsAllButRocksUpToTheCeilingAtAnyFrameRate) {
    // The longest step that the clock allows carries the shot far in one frame, and it still must
    // not skip a bubble.
    for (const double frameTime : {TestGame::FrameTime, Time::MaxDelta}) {
        SCOPED_TRACE(frameTime);
        TestGame game = TestGame::Level(Tower, {.moves = 9});
        int turns = 0;
        game.Grid().TurnResolved.Attach(game, [&turns] { ++turns; });
        PressButton(game, Fireball);
        const Ref<Bubble> shot = game.Fire(0);
        // Firing spends the single fireball in stock, at once and not when the flight ends.
        EXPECT_EQ(Badge(Fireball).Text(), "AD");

        game.Step(3);
        const Vec2 from = shot->GetNode().Position();
        game.StepBy(0.1);
        // 1.2 units in a tenth of a second is a speed of 12 units a second.
        EXPECT_NEAR(Distance(from, shot->GetNode().Position()), 1.2f, 1e-3f);

        for (double time = 0; time < 1; time += frameTime) game.StepBy(frameTime);
        EXPECT_FALSE(shot);
        game.Settle();
        EXPECT_EQ(game.Logged("Hit ceiling after popping 6 bubbles!"), 1);
        // Of the sixteen bubbles in the tower, eight greens stay, six burn, and the rock and one
        // yellow fall.
        EXPECT_EQ(game.Board(), Rows({"G G G G - - - G G G G"}));
        // Only the rock and the last yellow score, as they fall.
        EXPECT_EQ(game.Score(), 2 * 20);
        // The whole flight is one turn and costs one move, however many bubbles it burns.
        EXPECT_EQ(turns, 1);
        EXPECT_EQ(game.Referee().ShotsRemaining(), 8);
        EXPECT_EQ(Signs() + game.GridFaults() + game.Problems(), "");
    }
}

TEST(FireballShot, OnTheLastMoveItWinsByWhatItCutsLoose) {
    // The shot uses up the only move, so the bubbles it cuts loose must count before the level can
    // be called lost.
    TestGame game = TestGame::Level({"- - - - - R", "- - - - - B G Y"}, {.moves = 1});
    PressButton(game, Fireball);
    game.Fire(0);
    game.Run(2);
    EXPECT_EQ(game.Logged("YOU WIN"), 1);
    EXPECT_EQ(game.Logged("OnGridCleared called. gameOver=False, gridCount=0"), 1);
}

TEST(FireballShot, LeavesThroughAWallAndIsNoTargetOnItsWay) {
    TestGame game = TestGame::Level(Tower);
    int turns = 0;
    game.Grid().TurnResolved.Attach(game, [&turns] { ++turns; });
    // Slow enough to tap the shot in flight and to look at it beyond the wall before it is gone.
    Stage::Find<FireballPowerup>()->fireballSpeed = 2;
    PressButton(game, Fireball);
    const Ref<Bubble> shot = game.Fire(75);
    game.Run(0.5);

    PressButton(game, Pin);
    game.Tap(game.OnScreen(shot->GetNode().Position()));
    // Pin is still active, so the tap on the flying bubble found no target.
    EXPECT_EQ(Manager().ActivePowerup(), Pin);

    game.Run(4.2);
    // After 4.7 seconds at speed 2 the shot has flown about 9.4 units. It is past the wall instead
    // of bouncing off it, and the turn is still open.
    EXPECT_EQ(turns, 0);
    EXPECT_GT(shot->GetNode().Position().x, 8);
    game.Run(0.3);
    // A shot that burned nothing must still end its turn, exactly once.
    EXPECT_EQ(turns, 1);
    EXPECT_FALSE(shot);
    EXPECT_EQ(game.Board(), Rows(Tower));
}

TEST(FireballShot, ArmedWhileTheLauncherIsEmptyItTakesTheBubbleThatMovesUp) {
    TestGame game = TestGame::Level(Tower);
    for (const bool cancel : {true, false}) {
        game.Fire(-25);
        PressButton(game, Fireball);
        // Makes sure that the powerup was armed with nothing loaded, which is the case under test.
        ASSERT_FALSE(game.Launcher().CurrentBubble());
        game.Settle();
        EXPECT_EQ(Signs(), SignsOf(Fireball));
        EXPECT_EQ(LoadedTint(game), (Color{1, 0.5f, 0}));
        // The second pass leaves the fireball armed for the shot below, while the first proves
        // that a cancel restores the tint of the bubble that moved up.
        if (!cancel) break;
        PressButton(game, Fireball);
        EXPECT_EQ(Signs(), "");
        EXPECT_EQ(LoadedTint(game), Colors::White);
    }
    game.Fire(0);
    game.Run(1);
    EXPECT_FALSE(game.At({5, 0}));
    // This is the next bubble. The tint must go with the shot and not pass on to it.
    EXPECT_EQ(LoadedTint(game), Colors::White);
}

} // namespace
} // namespace Velloran::Fizzlark
