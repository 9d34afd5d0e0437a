/*
 * Plays the game through its scenes and checks which tutorial hint is on screen, by text, and
 * which step the sequence has reached. A test typically plants a step in the store before the game
 * starts, lets time run in NextHint, then dismisses the hint by a click or a tap and asks for the
 * next one. Time matters throughout: hints come after a wait, so a check for no hint means
 * something only once that wait is over. The LevelHints tests at the end leave the sequence aside
 * and try TutorialManager, which shows a popup per level and remembers it under a key of that
 * level.
 */
#include <gtest/gtest.h>

#include "bot/Bot.h"
#include "scenes/Widgets.h"
#include "scenes/panels/StartPanel.h"
#include "shell/menus/LevelSelectManager.h"
#include "shell/tutorial/TutorialManager.h"
#include "shell/tutorial/TutorialSequenceManager.h"
#include "shell/tutorial/TutorialUI.h"
#include "shell/widgets/Popup.h"
#include "support/TestGame.h"

namespace Velloran::Fizzlark {
namespace {

using Tutorial = TutorialSequenceManager;
using enum Tutorial::TutorialStep;

/// Longer than any of the tutorial's waits, and the fade after it.
constexpr double Patience = 1.5;

// The store is edited in the prepare hook, so the scene starts with the step already in place.
// UnlockNextLevel takes the level that was finished, hence the minus one: 5 passes 4, which opens
// level 5, and the default passes 0.
TestGame AtStep(Tutorial::TutorialStep step, std::string_view scene, int unlocked = 1) {
    const auto store = [=] {
        Tutorial::SetCurrentStep(step);
        LevelSelectManager::UnlockNextLevel(unlocked - 1);
    };
    return TestGame::Scene(scene, {.prepare = [&](TestGame& game) { game.EditStore(store); }, .newPlayer = true});
}

/// The hint that shows once things have had time to happen; empty for none.
std::string NextHint(TestApp& app) {
    // Each call moves the game on by 1.5 seconds, so asking twice in a row is not the same as
    // asking once.
    app.Run(Patience);
    const auto* ui = Stage::Find<TutorialUI>();
    return ui ? ui->tutorialText->Text() : "";
}

/// A finger on the element, whatever lies over it.
void TapOn(TestApp& app, std::string_view name) {
    app.Tap(RectOf(*Ref(Stage::FindNode(name))).ScreenRect().Center());
}

// The swap has to come before the shot, because the bot's angle is meant for the bubble that is in
// the launcher after it. The extra half second leaves room for what follows once the board has
// settled.
void PlayATurn(TestGame& game, Bot& player) {
    const Bot::Move move = player.Choose(game.Grid(), game.Launcher());
    if (move.swap) game.Click("SwapButton");
    game.Fire(move.degrees);
    game.Settle();
    game.Run(0.5);
}

/// In level 1 for a new player: reads the aiming hint and fires a blue shot that matches nothing. The next one brings
/// the powerups hint.
void ComeWithinAShotOfThePowerupsHint(TestGame& game) {
    // A fatal assertion leaves only this helper, not the test that called it. The caller goes on
    // and fails at its own next check.
    ASSERT_EQ(NextHint(game), Hints::Aiming);
    game.Click("DarkOverlay");
    game.SetColors({"B"});
    game.Fire(-30);
    game.Settle();
}

/// Until the node is on screen and its panel has sprung open.
void Await(TestGame& game, std::string_view name) {
    ASSERT_TRUE(game.RunUntil([name] { return Stage::FindNode(name) != nullptr; })) << name;
    game.Run(0.5);
}

// The game is never restarted here and no step is planted, so each hint has to follow from what
// the player did before it.
TEST(Tutorial, ANewPlayersFirstRunFromTheMenuToTheLastHint) {
    TestGame game = TestGame::Scene("MainMenu", {.device = Screens::NotchedPhone, .newPlayer = true});
    EXPECT_EQ(NextHint(game), "");
    game.Click("Play Button");
    ASSERT_EQ(NextHint(game), Hints::Welcome);
    game.Click("Skip Button");
    ASSERT_EQ(NextHint(game), Hints::ClickPlay);
    // The tap lands on the button's place on the screen while the hint is up. Going straight on to
    // the aiming hint shows that it both ended this hint and started the level.
    TapOn(game, StartPanelPlayButton);
    ASSERT_EQ(NextHint(game), Hints::Aiming);
    game.Click("DarkOverlay");

    Bot player(1);
    PlayATurn(game, player);
    // One shot is not enough for the powerups hint; the second one brings it.
    ASSERT_EQ(NextHint(game), "");
    PlayATurn(game, player);
    ASSERT_EQ(NextHint(game), Hints::Powerups);
    game.Click("Skip Button");
    while (!game.Referee().IsGameOver()) PlayATurn(game, player);
    ASSERT_TRUE(game.RunUntil([] { return Stage::FindNode("WinPanel(Clone)") != nullptr; }));
    // The win panel made from the prefab brings no hint of its own. The one with in-scene panels
    // does, as later tests check.
    EXPECT_EQ(NextHint(game), "");
    game.Click("Home Button");

    ASSERT_EQ(NextHint(game), Hints::Congratulations);
    game.Click("Skip Button");
    for (const auto& [hint, shop] :
         {std::pair{Hints::Lives, "PanelShopLives(Clone)"}, {Hints::Coins, "PanelShopCoins(Clone)"}}) {
        ASSERT_EQ(NextHint(game), hint);
        EXPECT_TRUE(Stage::FindNode(shop));
        // A count of one also proves that the lives shop has closed by the time the coins shop is
        // open.
        EXPECT_EQ(Stage::FindAll<Popup>().size(), 1u);
        game.Click("Skip Button");
    }
    EXPECT_EQ(NextHint(game), "");
    EXPECT_FALSE(Stage::Find<Popup>());
    // Looks at what was committed to the store, since that is what a later launch would start
    // from.
    EXPECT_EQ(game.Committed("Tutorial_State"), PrefValue{7});

    game.Click("Play Button");
    // The win has unlocked level 2, so the map now offers that one.
    EXPECT_EQ(game.Logged("Opening Start Panel for Level 2"), 1);
    EXPECT_EQ(game.Problems(), "");
}

TEST(Tutorial, AfterARestartItGoesOnFromTheStoredStep) {
    TestGame game = AtStep(Intro_LevelSelect, "LevelSelect");
    ASSERT_EQ(NextHint(game), Hints::Welcome);
    game.Click("Skip Button");
    // Kill and Launch leave the store as the only thing that carries the progress over, so the
    // step must have been written by the time the welcome hint is dismissed.
    game.Kill();
    game.Launch();
    ASSERT_EQ(NextHint(game), Hints::ClickPlay);

    // Dismissed anywhere but on Play, the hint leaves the panel for the player to press.
    game.Click("Skip Button");
    EXPECT_EQ(NextHint(game), "");
    game.Click(StartPanelPlayButton);
    EXPECT_EQ(NextHint(game), Hints::Aiming);
}

TEST(Tutorial, TheSecondShotBringsThePowerupsHintAndAQuickThirdDoesNotRepeatIt) {
    TestGame game = AtStep(Intro_LevelSelect, "Gameplay");
    ASSERT_EQ(NextHint(game), Hints::Aiming);
    game.Click("DarkOverlay");
    // The tap that closed the hint must not have counted as a shot.
    EXPECT_EQ(game.Referee().ShotsRemaining(), game.Referee().maxShots);

    game.Fire(0);
    EXPECT_EQ(NextHint(game), "");
    game.Fire(0);
    game.Run(0.8);
    // Reports a third shot 0.8 seconds into the wait that the second began. The hint still has to
    // come within the next 0.3 seconds, so the report may not start the wait afresh.
    Tutorial::Instance()->OnShotFired();
    ASSERT_TRUE(game.RunUntil([] { return Stage::Find<TutorialUI>() != nullptr; }, 0.3));

    // This tap was meant for the launcher.
    game.Click("DarkOverlay");
    // Right after the hint comes up, a tap leaves the step at WinScreen. The tap 0.3 seconds later
    // closes the hint and takes the step on to Home_Phase2_Congrats.
    EXPECT_EQ(Tutorial::CurrentStep(), WinScreen);
    game.Run(0.3);
    game.Click("DarkOverlay");
    EXPECT_EQ(NextHint(game), "");
    EXPECT_EQ(Tutorial::CurrentStep(), Home_Phase2_Congrats);
}

// Runs once for each way of showing the win panel, as the two differ in what happens after the
// hint has gone.
TEST(Tutorial, ThePowerupsHintGivesWayToTheWinPanelAndIsOfferedAgainInTheNextLevel) {
    for (const bool inScene : {false, true}) {
        SCOPED_TRACE(inScene ? "in-scene panel" : "panel manager");
        // The red shot clears the board, in a turn that outlasts the hint's wait.
        TestGame game = TestGame::Level({"R R R R R R R R R R R", "R R R R R R R R R R", "R R R R R R R R R R R"},
                                        {.launch = {.gameplay = {.inScenePanels = inScene}, .newPlayer = true}});
        ComeWithinAShotOfThePowerupsHint(game);
        game.SetColors({"R"});
        game.Fire(0);
        ASSERT_TRUE(game.RunUntil([] { return Stage::Find<TutorialUI>() != nullptr; }, 1.5));
        // Makes sure the hint came up while the turn was still going on. Otherwise the win panel
        // would have had nothing to send away.
        ASSERT_FALSE(game.Referee().IsGameOver());

        Await(game, "Next Button");
        EXPECT_FALSE(Stage::Find<TutorialUI>());
        if (inScene) {
            // Its place goes to the win's own hint, which points at Home.
            EXPECT_EQ(NextHint(game), Hints::Win);
            TapOn(game, "Home Button");
            EXPECT_EQ(Tutorial::CurrentStep(), Home_Phase2_Congrats);
            continue;
        }
        // The player never dismissed the hint, so the step is back where it was and a shot in
        // level 2 can bring it again.
        EXPECT_EQ(Tutorial::CurrentStep(), Powerups_Gameplay);
        game.Click("Next Button");
        game.Run(Patience);
        ASSERT_EQ(game.Referee().CurrentLevel(), 2);
        game.Fire(0);
        EXPECT_EQ(NextHint(game), Hints::Powerups);
    }
}

// The helper fires the first of the two moves and the shot at 30 degrees is the second, which
// leaves none and brings the offer.
TEST(Tutorial, ThePauseAndTheOfferOfMovesAreAboveThePowerupsHintAndTheLosePanelSendsItAway) {
    for (const std::string_view choice : {"Extra Moves Button", "Give Up"}) {
        SCOPED_TRACE(choice);
        // The second move is the last, and the offer comes up before the hint does.
        TestGame game = TestGame::Level({"- - - - R R R"}, {.moves = 2, .launch = {.newPlayer = true}});
        ComeWithinAShotOfThePowerupsHint(game);
        game.Fire(30);
        Await(game, choice);
        ASSERT_EQ(NextHint(game), Hints::Powerups);

        // The hint is still up at this point, so reaching Resume and then the offer's button shows
        // that both lie above it.
        game.PressKey(Key::Escape);
        Await(game, "Resume");
        game.Click("Resume");
        game.Run(0.5);
        game.Click(choice);
        if (choice == "Give Up") {
            Await(game, "Retry Button");
            EXPECT_FALSE(Stage::Find<TutorialUI>());
            EXPECT_EQ(Tutorial::CurrentStep(), Powerups_Gameplay);
            game.Click("Retry Button");
            continue;
        }
        // The level goes on, and so the hint still has something to say.
        EXPECT_EQ(NextHint(game), Hints::Powerups);
        // Both moves were spent, so what remains is exactly what the offer granted.
        EXPECT_EQ(game.Referee().ShotsRemaining(), GameManager::ExtraMoves);
    }
}

TEST(Tutorial, TheInSceneWinPanelBringsItsHintAndTheLosePanelDoesNot) {
    TestGame game = TestGame::Level({"R"}, {.launch = {.gameplay = {.inScenePanels = true}}});
    game.Run(Patience);
    // Set by hand only after the level has been running for a while, so that no earlier hint gets
    // in the way.
    Tutorial::SetCurrentStep(Powerups_Gameplay);
    // Losing comes first and must bring nothing. The extra moves then bring the same level back to
    // life, and popping its only bubble wins it.
    game.Referee().TriggerLose(false);
    EXPECT_EQ(NextHint(game), "");
    game.Referee().GrantExtraMoves(GameManager::ExtraMoves);
    game.Grid().PopSingleBubble(game.At({0, 0}), false);
    game.Settle();
    EXPECT_EQ(NextHint(game), Hints::Win);

    TapOn(game, "Home Button");
    EXPECT_EQ(Tutorial::CurrentStep(), Home_Phase2_Congrats);
    EXPECT_NE(Stage::SceneName(), "Gameplay");
}

TEST(Tutorial, AHintOnItsWayDoesNotFollowThePlayerOutOfTheLevel) {
    for (const auto& [scene, expected] : {std::pair{"LevelSelect", Hints::Congratulations}, {"Gameplay", ""}}) {
        TestGame game = AtStep(Powerups_Gameplay, "Gameplay");
        game.Run(Patience);
        LevelSelectManager::UnlockNextLevel(1);
        // Starts the wait for the win hint, and the scene changes before that wait can end. On the
        // map the sequence goes on with its own next hint; in a fresh level nothing may appear.
        Tutorial::Instance()->OnWinScreenOpened();
        Stage::LoadScene(scene);
        EXPECT_EQ(NextHint(game), expected) << scene;
    }
}

TEST(Tutorial, TheMapsHintsWaitForAPlayerWhoLeavesBetweenThem) {
    // With levels up to 5 open, the map passes over the welcome, although the stored step is the
    // very first.
    TestGame game = AtStep(Intro_LevelSelect, "LevelSelect", 5);
    ASSERT_EQ(NextHint(game), Hints::Congratulations);
    game.Click("Skip Button");
    // Leaves in the wait between two hints. The lives hint must not show in the menu, but must
    // still be due on the next visit to the map.
    game.Click("Back Button");
    EXPECT_EQ(NextHint(game), "");

    Stage::LoadScene("LevelSelect");
    EXPECT_EQ(NextHint(game), Hints::Lives);
    EXPECT_TRUE(Stage::FindNode("PanelShopLives(Clone)"));
}

TEST(Tutorial, IceAndRocksAreIntroducedOnceAndOnlyOnComingFromTheMap) {
    TestGame game = AtStep(Completed, "Gameplay");
    for (const auto& [level, hint] : {std::pair{16, Hints::Ice}, {26, Hints::Rocks}}) {
        game.Run(Patience);
        game.PlayLevel(level);
        // Going from level to level without the map in between shows nothing, and does not use the
        // hint up either: the first visit from the map still gets it.
        EXPECT_EQ(NextHint(game), "");
        for (const std::string_view expected : {hint, std::string_view{}}) {
            Stage::LoadScene("LevelSelect");
            game.Step();
            game.PlayLevel(level);
            ASSERT_EQ(NextHint(game), expected);
            Tutorial::Instance()->SkipAllTutorials();
        }
    }
    EXPECT_EQ(Tutorial::CurrentStep(), Completed);
}

// The step moves on only if a hint could be shown. With the prefab gone it stays put, and the
// message is logged once rather than in every frame.
TEST(Tutorial, WithoutAnOverlayTheSequenceWaits) {
    TestGame game = AtStep(Intro_LevelSelect, "LevelSelect");
    Tutorial::Instance()->tutorialPanelPrefab = {};
    EXPECT_EQ(NextHint(game), "");
    EXPECT_EQ(game.Logged("[Tutorial] tutorialPanelPrefab is NULL!"), 1);
    EXPECT_EQ(Tutorial::CurrentStep(), Intro_LevelSelect);
}

TEST(LevelHints, EachListedLevelShowsItsPopupOnce) {
    TestApp app([](Node& root) {
        AddCanvas(root);
        auto& hints = root.AddChild("Hints").Add<TutorialManager>();
        // Level 30 is known only through this list, so its popup keeps the text of the prefab.
        // Levels 1, 16 and 26 have their text replaced by the matching hint, and level 2 has no
        // popup at all.
        hints.tutorialLevels.push_back(30);
        hints.tutorialPrefab = {"Hint", [](Node& popup) { Text(Box(popup, "Popup - Basic", {}), "Text", "own", {}); }};
    });
    const std::pair<int, std::string_view> visits[]{{1, Hints::Matching}, {1, ""},     {2, ""}, {16, Hints::Ice},
                                                    {26, Hints::Rocks},   {30, "own"}, {16, ""}};
    for (const auto& [level, expected] : visits) {
        // The level has to be selected before the frames run, as the manager picks the popup in
        // them. Loading the scene again afterwards clears the popup away and gives the next visit
        // a new manager, so only the store can tell that level 1 or 16 was seen.
        SelectLevel(level);
        app.Step(2);
        const auto* label = Stage::Find<Label>();
        EXPECT_EQ(label ? label->Text() : "", expected) << level;
        Stage::LoadScene("Test");
        app.Step();
    }
    EXPECT_EQ(app.Committed("TutorialShown_Level_26"), PrefValue{1});
}

// The flag is written even though the popup had no canvas to go on, so level 1 will not try again
// at the next visit.
TEST(LevelHints, AHintWithNowhereToShowIsStillUsedUp) {
    TestApp app([](Node& root) {
        root.AddChild("Hints").Add<TutorialManager>().tutorialPrefab = {"Hint", [](Node&) {}};
    });
    app.Step(2);
    EXPECT_EQ(app.Problems(), "[TutorialManager] No Canvas found to spawn tutorial!\n");
    EXPECT_EQ(app.Committed("TutorialShown_Level_1"), PrefValue{1});
}

} // namespace
} // namespace Velloran::Fizzlark
