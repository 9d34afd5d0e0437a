/*
 * Plays whole levels through a test game and checks how they end: the win and its rewards, the
 * offer of extra moves, the end panels of both kinds, and pausing. The helpers at the top fire a
 * winning or a missing shot, wait for a node by name and read what a panel shows. Tests look nodes
 * up afresh by name, since scenes and panels come and go. Panels open after a delay or with an
 * animation, so a test waits before it reads or clicks them.
 */
#include <set>

#include <fmt/core.h>
#include <gtest/gtest.h>

#include "board/powerups/PowerupManager.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Ui.h"
#include "progress/lives/LivesManager.h"
#include "progress/profile/ProfileManager.h"
#include "progress/store/SecureSave.h"
#include "progress/wallet/EconomyManager.h"
#include "rules/panels/GamePanelManager.h"
#include "rules/panels/PauseManager.h"
#include "rules/panels/WinLoseUI.h"
#include "scenes/Widgets.h"
#include "scenes/panels/EndPanels.h"
#include "services/ads/AdManager.h"
#include "shell/menus/LevelSelectManager.h"
#include "shell/menus/QuitConfirmPopup.h"
#include "shell/widgets/Popup.h"
#include "support/TestGame.h"

namespace Velloran::Fizzlark {
namespace {

/// A red shot straight up clears it.
const BoardRows OneShot{"- - - - R R R"};
// Launches with the win and lose panels standing in the scene, instead of those that
// GamePanelManager makes from its prefabs.
const LaunchOptions InScene{.gameplay = {.inScenePanels = true}};

// Null means that no such node was found, which the tests read as not on screen.
Node* Shown(std::string_view name) {
    return Stage::FindNode(name);
}

/// Until that node is on screen, and its panel has come to rest.
void Await(TestGame& game, std::string_view name) {
    // A failed ASSERT leaves only this helper, so the test that called it runs on; the name in the
    // message tells which wait failed.
    ASSERT_TRUE(game.RunUntil([name] { return Shown(name) != nullptr; })) << name;
    game.Run(0.4);
}

// Made for a board like OneShot: with red as the only colour, the shot straight up must match the
// three reds. It returns as soon as the referee has ended the level, before a delayed panel is up.
void Win(TestGame& game) {
    game.SetColors({"R"});
    game.Fire(0);
    ASSERT_TRUE(game.RunUntil([&game] { return game.Referee().IsGameOver(); }));
}

// The cell must be free and give the blue shot nothing to match, so a second miss on the same
// board needs another cell than the default.
void Miss(TestGame& game, Cell cell = {0, 0}) {
    game.Shoot("B", cell);
    game.Settle();
}

/// For a level of one move.
void GiveUp(TestGame& game) {
    // The miss spends the only move, which brings up the offer. Turning that down leads to the
    // lose panel, and its Retry Button shows that it has opened.
    Miss(game);
    Await(game, "Give Up");
    game.Click("Give Up");
    Await(game, "Retry Button");
}

/// The texts on the end panel, each between bars.
std::string PanelTexts() {
    // The bar at the start puts the first text between bars too. The panel must already be up, so
    // callers wait for one of its nodes first.
    std::string texts = "|";
    for (const Label* label : Shown("Popup - Basic")->GetAllInTree<Label>()) texts += label->Text() + "|";
    return texts;
}

// The bars make each wanted text match a whole label: "0" is not found inside "|900|", only as
// "|0|".
void ExpectTexts(std::initializer_list<std::string> wanted) {
    const std::string texts = PanelTexts();
    for (const std::string& text : wanted) EXPECT_TRUE(Contains(texts, "|" + text + "|")) << text << " in " << texts;
}

// Stars not earned may still be in the tree, so only images at full opacity count.
int VisibleStars() {
    return static_cast<int>(std::ranges::count_if(Shown("Top Stars")->GetAllInTree<Image>(), [](const Image* image) {
        return image->GetNode().Name() == "Star" && image->color.a == 1;
    }));
}

/// Whether a press on that control would reach it.
bool IsReachable(std::string_view name) {
    // Looks at the frontmost hit at the control's centre and asks which node would handle it. A
    // panel lying over the control comes first there, and the answer is then false.
    Node& control = *Shown(name);
    return Ui::HandlerNodeOf(*Ui::HitsAt(RectOf(control).ScreenRect().Center()).front()) == &control;
}

/// Both taps within one frame, before any change of scene.
void DoubleTap(TestGame& game, std::string_view name) {
    // The position is read once, before the first tap can close the panel or leave the scene.
    const Vec2 at = RectOf(*Shown(name)).ScreenRect().Center();
    using Kind = InputEvent::Kind;
    // All four events are queued before the game runs again, so the second tap arrives before the
    // first one's effects can take the button away.
    for (Kind kind : {Kind::PointerDown, Kind::PointerUp, Kind::PointerDown, Kind::PointerUp}) {
        Input::Get().Push({.kind = kind, .position = at});
    }
    game.Run(0.5);
}

int Lives() {
    return LivesManager::Instance()->Lives();
}

// The clock, the manager and the screen must agree: a leftover backdrop would block the board even
// if time runs again.
void ExpectRunning() {
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_FALSE(PauseManager::Instance()->IsPaused());
    EXPECT_FALSE(Shown("PausePanel"));
    EXPECT_FALSE(Stage::Find<QuitConfirmPopup>(Search::All));
    EXPECT_FALSE(Shown(Popup::BackgroundName));
}

void ExpectPaused() {
    EXPECT_EQ(Time::Scale(), 0);
    EXPECT_TRUE(PauseManager::Instance()->IsPaused());
    // Asserted rather than expected, because the next line reads through the node.
    ASSERT_TRUE(Shown("PausePanel"));
    EXPECT_EQ(Shown("PausePanel")->Get<Animator>()->CurrentState(), "Open");
}

// ---- The referee

TEST(Winning, StarsFollowTheMovesAndRewardsFollowTheStars) {
    // The level is empty and the referee is told of shots and pops directly, so each case sets its
    // moves and score exactly.
    struct Case {
        int moves, optimal, used, baseCoins, score;
        int stars, coins, drops;
    };
    // With an optimal count of 12, a 13th shot costs the third star. Without one, 30 of 40 moves
    // (75%) still earns three stars and 23 of 30 (about 77%) earns two. A base of 150 coins pays
    // 105 at two stars. The drops fit 25 for three stars or 20 for two, plus one for every full 50
    // points: 1230 points give 25 + 24 = 49.
    const Case cases[] = {{30, 12, 12, 0, 1230, 3, 100, 49},
                          {30, 12, 13, 0, 0, 2, 70, 20},
                          {40, 0, 30, 3, 0, 3, 3, 25},
                          {30, 0, 23, 150, 0, 2, 105, 20},
                          {30, 0, 30, 1, 0, 2, 50, 20}};
    for (const Case& c : cases) {
        TestGame game =
            TestGame::Level({"-"}, {.number = 4, .moves = c.moves, .optimalMoves = c.optimal, .coins = c.baseCoins});
        const int coins = EconomyManager::GetCoins();
        const int bombs = PowerupManager::Instance()->GetCount(PowerupType::Bomb);
        std::vector<int> wins;
        game.Referee().OnWin.Attach(game, [&](int stars) { wins.push_back(stars); });
        for (int shot = 0; shot < c.used; ++shot) game.Referee().OnBubbleFired();
        // A first match scores ten a bubble, so 123 bubbles make the 1230 points of the first
        // case.
        game.Referee().OnBubblesMatched(c.score / 10, {});
        // The win on an empty board must not come at once. Reporting the cleared grid afterwards
        // must not add a second win, as the list has to hold exactly one entry.
        game.Run(0.7);
        EXPECT_TRUE(wins.empty());
        game.Run(1);
        game.Referee().OnGridCleared();

        EXPECT_EQ(wins, std::vector{c.stars});
        EXPECT_EQ(EconomyManager::GetCoins(), coins + c.coins);
        EXPECT_EQ(EconomyManager::GetBalance(), c.drops);
        EXPECT_EQ(game.Referee().CoinsEarnedThisLevel(), c.coins + c.drops);
        EXPECT_EQ(PowerupManager::Instance()->GetCount(PowerupType::Bomb), bombs + 1);
        EXPECT_EQ(LevelSelectManager::StoredStars(4), c.stars);
        EXPECT_EQ(LevelSelectManager::StoredUnlockedLevel(), 5);
    }
}

// The level was already finished with three stars and level 7 is open. The win uses its only move
// and so earns two stars, worth 70 coins, which may lower neither record.
TEST(Winning, AReplayKeepsTheBestAndItsRewardsSurviveACrash) {
    TestGame game = TestGame::Level(OneShot, {.moves = 1});
    // Granting the powerups would save by itself.
    PowerupManager::Instance()->GetNode().Destroy();
    LevelSelectManager::SaveStars(1, 3);
    LevelSelectManager::UnlockNextLevel(6);
    const int coins = EconomyManager::GetCoins();
    Win(game);
    // The relaunch can only see what was saved before the kill, so the win itself must have
    // written its rewards.
    game.Kill();
    game.Launch();
    EXPECT_EQ(EconomyManager::GetCoins(), coins + 70);
    EXPECT_EQ(LevelSelectManager::StoredStars(1), 3);
    EXPECT_EQ(LevelSelectManager::StoredUnlockedLevel(), 7);
}

// The shot completes three reds, which meets the goal. The blue bubble that hung below them would
// fall next, but the level is over by then, so the score stays at 3 x 10.
TEST(Winning, AGoalMetByThePopsEndsTheScoringThere) {
    TestGame game = TestGame::Level({"R R - G", "B"}, {.goals = {{"popcolor", "R", 3}}});
    game.Shoot("R", {2, 0});
    game.Settle();
    EXPECT_TRUE(game.Referee().IsGameOver());
    EXPECT_EQ(game.Score(), 30);
}

TEST(Winning, ALastShotThatWinsUnderTheOfferStaysAWin) {
    TestGame game = TestGame::Level(OneShot, {.moves = 1});
    game.SetColors({"R"});
    game.Fire(0);
    // Ends the turn while the last shot is still in flight: no moves are left, so the offer
    // appears before the shot has popped anything.
    game.Grid().ResolveTurn();
    ASSERT_TRUE(Shown("OutofmovesPanel"));
    ASSERT_TRUE(game.RunUntil([&] { return game.Referee().IsGameOver(); }));
    EXPECT_FALSE(Shown("OutofmovesPanel"));

    // A loss or extra moves that arrive after the win must change nothing: the moves stay at 0 and
    // no loss is logged.
    game.Referee().TriggerLose(false);
    game.Referee().GrantExtraMoves(5);
    Await(game, "Next Button");
    EXPECT_EQ(game.Referee().ShotsRemaining(), 0);
    EXPECT_EQ(game.Logged("YOU WIN!"), 1);
    EXPECT_EQ(game.Logged("YOU LOSE!"), 0);
}

TEST(Winning, ALevelThatFailedToLoadIsNotWonAndCanBeLeft) {
    // Overwrites the level's asset before the scene starts, so that reading it fails.
    const auto spoil = [](TestGame& self) { self.WriteAsset(LevelAssetPath(1) + ".json", "spoilt"); };
    TestGame game = TestGame::Scene("Gameplay", {.prepare = spoil});
    game.Run(2);
    game.Referee().OnGridCleared();
    EXPECT_FALSE(game.Referee().IsGameOver());
    // Pause, quit and confirm, with a wait after each for the next panel. Leaving a level that
    // never loaded takes no life.
    for (const char* button : {"PauseButton", "Quit", "Leave"}) {
        game.Click(button);
        game.Run(0.4);
    }
    EXPECT_EQ(Stage::SceneName(), "LevelSelect");
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_EQ(Lives(), 5);
}

// Each purchase adds five moves, and the offer returns when they are gone. It counts as one loss,
// reported only when the player gives up.
TEST(Losing, TheOfferComesBackUntilThePlayerGivesUp) {
    TestGame game = TestGame::Level(OneShot, {.number = 3, .moves = 1});
    Miss(game, {10, 0});
    Await(game, "OutofmovesPanel");
    EXPECT_FALSE(IsReachable("BombButton"));
    game.Click("Extra Moves Button");
    EXPECT_EQ(game.Referee().ShotsRemaining(), 5);
    EXPECT_EQ(game.Logged("OutOfMoves_5Extra"), 1);
    EXPECT_TRUE(IsReachable("BombButton"));

    // Four shots are only reported and the fifth is really fired, since a turn has to end for the
    // offer to come. Cell {10, 0} is taken by the first miss, hence {9, 0}.
    for (int shot = 0; shot < 4; ++shot) game.Referee().OnBubbleFired();
    Miss(game, {9, 0});
    Await(game, "OutofmovesPanel");
    game.Click("Extra Moves Button");
    // The limit grows while the shots fired stay counted: 1 + 5 + 5 = 11, less 1 + 5 fired, leaves
    // 5.
    EXPECT_EQ(game.Referee().maxShots, 1 + 10);
    EXPECT_EQ(game.Referee().ShotsRemaining(), 5);

    for (int shot = 0; shot < 4; ++shot) game.Referee().OnBubbleFired();
    GiveUp(game);
    ExpectTexts({"You lose...", "Level 3"});
    EXPECT_EQ(VisibleStars(), 0);
    for (const Button* button : Shown("LosePanel(Clone)")->GetAllInTree<Button>(Search::All)) {
        const std::string name = ToLower(button->GetNode().Name());
        EXPECT_FALSE(Contains(name, "next") || Contains(name, "continue")) << name << " would go on to the next level";
    }
    EXPECT_FALSE(IsReachable("BombButton"));
    EXPECT_EQ(game.Logged("out_of_moves"), 1);
    EXPECT_EQ(game.Problems(), "");
}

// One shot both spends the last move and lands on the line. The line must win over the offer, and
// the later call must not record a second loss.
TEST(Losing, TheLineEndsTheLevelOnceAndWithdrawsTheOffer) {
    TestGame game = TestGame::Level({"G"}, {.moves = 1});
    game.Settle();
    // The line lies slightly above the centre of the cell, so a bubble resting there has reached
    // it.
    game.Referee().dangerLine->SetPosition(game.Grid().CellToWorld({0, 1}) + Vec2{0, 0.1f});
    game.Shoot("B", {0, 1});
    // Brings up the offer before the shot has landed, so that there is one to withdraw.
    game.Grid().ResolveTurn();
    ASSERT_TRUE(Shown("OutofmovesPanel"));
    Await(game, "Retry Button");
    game.Referee().TriggerLose(false);

    EXPECT_FALSE(Shown("OutofmovesPanel"));
    EXPECT_EQ(game.Referee().DangerIntensity(), 1);
    EXPECT_EQ(game.Logged("danger_line"), 1);
    EXPECT_EQ(SecureSave::GetInt(ProfileManager::LossesKey), 1);
}

// With the scene's own panel gone, the referee builds one from the template and the level stays
// open. With neither, there is no way to go on, so the level ends at once.
TEST(Losing, TheOfferMayBeATemplateAndWithoutOneTheLevelIsLost) {
    for (const bool hasTemplate : {true, false}) {
        TestGame game = TestGame::Level(OneShot, {.moves = 1});
        game.Referee().outOfMovesPanel->Destroy();
        if (hasTemplate) game.Referee().outOfMovesPanelPrefab = {"Offer", [](Node& node) { RectOf(node); }};
        Miss(game);
        game.Grid().ResolveTurn();
        EXPECT_EQ(game.Logged("Auto-instantiating"), hasTemplate ? 1 : 0);
        EXPECT_EQ(Shown("Canvas")->FindChild("OutofmovesPanel") != nullptr, hasTemplate);
        EXPECT_EQ(game.Referee().IsGameOver(), !hasTemplate);
    }
}

// Starts from the five lives of a new game, so one must be gone after a single step.
TEST(Losing, TheRefereesOwnQuitCostsALife) {
    TestGame game = TestGame::Level(OneShot);
    game.Referee().QuitLevel();
    game.Step();
    EXPECT_EQ(Stage::SceneName(), "LevelSelect");
    EXPECT_EQ(Lives(), 4);
}

// ---- The end panels

TEST(EndPanel, ShowsTheWinAfterTheCelebrationAndKeepsTheRecord) {
    TestGame game = TestGame::Level({"-"}, {.number = 7, .moves = 1});
    // 850 plus the 180 won here makes 1030, which takes the player from level 1 to 2.
    SecureSave::SetInt(ProfileManager::ZpKey, 850);
    game.Referee().OnBubbleFired();
    // A score that reads like a placeholder.
    game.Referee().OnBubblesMatched(90, {});
    game.Referee().OnGridCleared();
    // Just short of the panel's appearance, so a shorter celebration fails here.
    game.Run(3.9);
    EXPECT_FALSE(Shown("Next Button"));
    Await(game, "Next Button");

    // 900 points at two stars pay 70 coins and 20 + 900 / 50 = 38 drops, shown together as +108.
    ExpectTexts({"You win!", "Level 7 Complete!", "900", "+108", "+180 ZP", "Lvl 2"});
    EXPECT_EQ(VisibleStars(), 2);
    // A tap beside the panel must not close it, as the player would be left without a way on.
    game.Tap({5, 300});
    game.Run(0.5);
    EXPECT_TRUE(Shown("Next Button"));
    // The panel has been left unanswered, so the record must have been saved before any button was
    // pressed.
    game.Kill();
    game.Launch();
    EXPECT_EQ(SecureSave::GetInt(ProfileManager::WinsKey), 1);
    EXPECT_EQ(SecureSave::GetInt(ProfileManager::ZpKey), 1030);
    EXPECT_EQ(SecureSave::GetInt(ProfileManager::LevelKey), 2);
}

/// The pictures in the well that holds the text, by the paths of their sprites under "Sprites/".
std::set<std::string> PicturesBeside(std::string_view text) {
    // Only the first label with exactly this text is looked at, and no match gives an empty set.
    // The search covers everything under the label's parent, and pictures outside the short list
    // are ignored.
    const std::vector<Label*> labels = Shown("Popup - Basic")->GetAllInTree<Label>();
    const auto label = std::ranges::find_if(labels, [text](const Label* each) { return each->Text() == text; });
    if (label == labels.end()) return {};
    std::set<std::string> pictures;
    Node& well = *(*label)->GetNode().Parent();
    for (const Image* image : well.GetAllInTree<Image>()) {
        for (const std::string path : {"Icons/coin", "Icons/drop", "Icons/moves", "Icons/star", "Icons/trophy",
                                       "Avatars/avatar_0", "Avatars/avatar_5"}) {
            if (image->sprite == LoadSprite("Sprites/" + path)) pictures.insert(path);
        }
    }
    return pictures;
}

// The one figure counts the coins and the drops, and the level and experience are the player's, not the level's.
TEST(EndPanel, EachFigureOfTheWinIsShownWithWhatItCounts) {
    using Pictures = std::set<std::string>;
    const Pictures purse{"Icons/coin", "Icons/drop"};
    const Pictures player{"Avatars/avatar_5"};
    for (const bool inScene : {false, true}) {
        TestGame game = TestGame::Level(OneShot, {.launch = {.gameplay = {.inScenePanels = inScene}}});
        // Avatar 5 instead of 0, so a panel that shows a fixed avatar is caught.
        SecureSave::SetInt(ProfileManager::AvatarKey, 5);
        Win(game);
        Await(game, "Next Button");
        const int paid = game.Referee().CoinsEarnedThisLevel();
        ASSERT_GT(paid, 0);
        if (inScene) {
            EXPECT_EQ(PicturesBeside(std::to_string(paid)), purse);
            EXPECT_EQ(PicturesBeside("Moves used: 1"), Pictures{"Icons/moves"});
            continue;
        }
        EXPECT_EQ(PicturesBeside(fmt::format("+{}", paid)), purse);
        // The save starts without experience, so the total after one win equals what the win gave.
        const int experience = SecureSave::GetInt(ProfileManager::ZpKey);
        EXPECT_EQ(PicturesBeside(fmt::format("+{} ZP", experience)), player);
        EXPECT_EQ(PicturesBeside("Lvl 1"), player);
    }
}

// Lives after a new attempt fall from 5 to 4 despite the double tap. Home and close cost nothing.
// With no lives left, next, replay and retry lead to the level select, yet the chosen level is
// kept, so next still selects 2.
TEST(EndPanel, EachButtonOfBothKindsLeadsOnForAtMostOneLife) {
    struct Case {
        bool inScene;
        bool won;
        const char* button;
        int lives;
        const char* scene;
        int level;
        int livesAfter;
    };
    const Case cases[] = {
        {false, true, "Next Button", 5, "Gameplay", 2, 4},      {true, true, "Next Button", 5, "Gameplay", 2, 4},
        {false, true, "Next Button", 0, "LevelSelect", 2, 0},   {true, true, "Next Button", 0, "LevelSelect", 2, 0},
        {false, true, "Replay Button", 5, "Gameplay", 1, 4},    {true, true, "Replay Button", 5, "Gameplay", 1, 4},
        {false, true, "Home Button", 5, "LevelSelect", 1, 5},   {true, true, "Home Button", 5, "MainMenu", 1, 5},
        {false, false, "Retry Button", 5, "Gameplay", 1, 4},    {true, false, "Retry Button", 5, "Gameplay", 1, 4},
        {false, false, "Retry Button", 0, "LevelSelect", 1, 0}, {true, false, "Retry Button", 0, "LevelSelect", 1, 0},
        {false, false, "Home Button", 5, "LevelSelect", 1, 5},  {true, false, "Close Button", 5, "LevelSelect", 1, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.button << ", in scene " << c.inScene << ", lives " << c.lives);
        TestGame game = TestGame::Level(OneShot, {.moves = 1, .launch = c.inScene ? InScene : LaunchOptions{}});
        // One exit is then enough for an interstitial to be due, and a second one would show up in
        // the count.
        AdManager::Instance()->interstitialInterval = 1;
        // The manager exists only when the panels are not in the scene.
        if (auto* panels = GamePanelManager::Instance()) panels->winPanelDelay = 0;
        while (Lives() > c.lives) LivesManager::Instance()->SpendLife();
        c.won ? Win(game) : GiveUp(game);
        Await(game, c.button);
        // Held to see that the old scene is gone: a restart loads "Gameplay" again, so the scene's
        // name alone would not show it.
        const Ref<GameManager> referee = game.Referee();
        DoubleTap(game, c.button);

        EXPECT_FALSE(referee);
        EXPECT_EQ(Stage::SceneName(), c.scene);
        EXPECT_EQ(SelectedLevel(), c.level);
        EXPECT_EQ(Lives(), c.livesAfter);
        // With lives left, each exit shows one ad. Without lives, only the in-scene win panel
        // still does.
        EXPECT_EQ(game.ads.interstitials.shown, c.lives > 0 || (c.inScene && c.won) ? 1 : 0);
        EXPECT_EQ(Shown("OutOfLivesPanel(Clone)") != nullptr, c.inScene && c.lives == 0);
        const char* complaint = !c.inScene ? "No lives!"
                                : c.level == 2
                                    ? "No lives remaining! Bouncing to LevelSelect."
                                    : "No lives remaining! Bouncing to LevelSelect to trigger OutOfLives UI.";
        EXPECT_EQ(game.Logged(complaint), c.lives == 0 ? 1 : 0);
    }
}

TEST(EndPanel, WithoutTheRefereeTheRewardShownIsTenCoinsAStar) {
    TestGame game = TestGame::Level({"-"}, {.moves = 1});
    int stars = 0;
    game.Referee().OnWin.Attach(game, [&stars](int earned) { stars = earned; });
    game.Referee().OnBubbleFired();
    game.Referee().OnBubblesMatched(90, {});
    game.Referee().OnGridCleared();
    ASSERT_GT(stars, 0);
    // The win has been announced but the panel is not up yet, so it has to fill itself without
    // asking the referee: two stars read "+20", and score and experience fall back to 0.
    game.Referee().GetNode().Destroy();
    Await(game, "Next Button");
    ExpectTexts({"+" + std::to_string(10 * stars), "+0 ZP", "Lvl 1", "0"});
}

// "Next" and "Continue" go on to level 2, "Retry" stays on 1 and "X" leaves. "Settings" fits none
// of the words, so its button does nothing.
TEST(EndPanel, ATemplatesButtonsAreWiredByTheFirstWordThatFits) {
    const std::pair<const char*, const char*> cases[] = {{"Button - Next Level", "Gameplay 2"},
                                                         {"Continue", "Gameplay 2"},
                                                         {"Retry Level", "Gameplay 1"},
                                                         {"X Button", "LevelSelect 1"},
                                                         {"Settings", "still lost"}};
    for (const auto& [name, outcome] : cases) {
        TestGame game = TestGame::Level(OneShot);
        GamePanelManager::Instance()->losePanelPrefab.build = [caption = name](Node& root) {
            PillButton(root, caption);
        };
        const Ref<GameManager> referee = game.Referee();
        referee->TriggerLose(false);
        Await(game, name);
        game.Click(name);
        // The reference turns false once the scene has changed; while it holds, the player is
        // still on the lose panel.
        EXPECT_EQ(referee ? "still lost" : Stage::SceneName() + " " + std::to_string(SelectedLevel()), outcome);
    }
}

// This play earns two stars. A stored best of 0 thus shows 2, and one of 3 stays 3.
TEST(InScenePanel, TheWinShowsTheLevelsBestStars) {
    for (const int best : {0, 3}) {
        TestGame game = TestGame::Level({"-"}, {.number = 2, .moves = 1, .launch = InScene});
        LevelSelectManager::SaveStars(2, best);
        game.Referee().OnBubbleFired();
        // 12,340 points at two stars pay 70 coins and 20 + 246 drops, which is 336. The empty
        // board then wins by itself.
        game.Referee().OnBubblesMatched(1234, {});
        Await(game, "WinPanel");
        ExpectTexts({"Level 2 score:", "12,340", "336", "Moves used: 1"});
        EXPECT_EQ(VisibleStars(), std::max(best, 2));
        EXPECT_FALSE(IsReachable("BombButton"));
    }
}

TEST(InScenePanel, OnlyAnAdWatchedToItsEndTakesTheLossBack) {
    // The goal is needed for the win at the end: the missed blue bubble stays on the board, so
    // clearing it is out of reach.
    TestGame game = TestGame::Level(OneShot, {.moves = 1, .goals = {{"popcolor", "R", 3}}, .launch = InScene});
    GiveUp(game);
    ExpectTexts({"Moves used: 1", "Lives: 5/5"});
    EXPECT_EQ(VisibleStars(), 3);
    // Closing early leaves the level lost, which the next round checks first. A reward that comes
    // after the ad has closed must still count. Two double taps show two ads, not four.
    for (const auto outcome : {ScriptedAds::Outcome::CloseEarly, ScriptedAds::Outcome::CloseThenReward}) {
        EXPECT_TRUE(game.Referee().IsGameOver());
        game.ads.outcome = outcome;
        DoubleTap(game, "Watch Ad Button");
    }
    EXPECT_EQ(game.ads.rewarded.shown, 2);
    EXPECT_FALSE(Shown("LosePanel"));
    EXPECT_EQ(game.Referee().ShotsRemaining(), 5);
    Win(game);
    EXPECT_TRUE(Shown("WinPanel"));
}

TEST(InScenePanel, ARewardThatOutlastsItsLevelGivesTheNextOneNoMoves) {
    TestGame game = TestGame::Level(OneShot, {.moves = 1, .launch = InScene});
    GiveUp(game);
    game.ads.holdOpen = true;
    game.Click("Watch Ad Button");
    // The level starts anew while the ad is still open. Its reward is then granted, but the new
    // attempt keeps its single move.
    game.PlayLevel(1);
    game.ads.holdOpen = false;
    game.Run(0.5);
    EXPECT_EQ(game.Logged("Granting reward"), 1);
    EXPECT_EQ(game.Referee().ShotsRemaining(), 1);
}

TEST(InScenePanel, GivesWayToThePanelManager) {
    TestGame game = TestGame::Level(OneShot);
    // Both kinds are present now. The in-scene panel would open with the win itself, so no wait is
    // needed before looking for it.
    game.Referee().winPanel = AddInSceneWinPanel(*Shown("Canvas"));
    Win(game);
    EXPECT_FALSE(Shown("WinPanel"));
}

// ---- Pausing

TEST(Pause, FreezesAShotUntilResumedAndRestartsForFree) {
    // The shot must hold its place for a whole second while paused, then go on and attach. A tap
    // beside the panel must not resume the game.
    TestGame game = TestGame::Level({"G"});
    const Ref<Bubble> shot = game.Fire(0);
    game.Click("PauseButton");
    game.Step();
    const Vec2 place = shot->GetNode().Position();
    game.Tap({5, 300});
    game.Run(1);
    ExpectPaused();
    EXPECT_EQ(shot->GetNode().Position(), place);

    game.Click("Resume");
    game.Settle();
    ExpectRunning();
    EXPECT_TRUE(shot->isAttached);

    game.PressKey(Key::Escape);
    game.Run(0.4);
    game.Click("Restart");
    game.Run(0.4);
    ExpectRunning();
    // 30 is the full limit, so the shot fired before no longer counts, and the restart takes no
    // life.
    EXPECT_EQ(game.Referee().ShotsRemaining(), 30);
    EXPECT_EQ(Lives(), 5);
}

// The presses come faster than the panel's animation. Pause, resume, pause has to end paused, both
// with the scene's own panel and with the plain one built here.
TEST(Pause, ThreeQuickBackKeysEndPausedWhicheverWayThePanelCloses) {
    for (const bool hasPopup : {true, false}) {
        TestGame game = TestGame::Level({"G"});
        if (!hasPopup) {
            Node& canvas = *Shown("Canvas");
            PauseManager::Instance()->GetNode().Destroy();
            canvas.AddChild("Pause", [](Node& node) {
                Node& panel = node.AddChild("PausePanel");
                PopupCard(panel, {});
                node.Add<PauseManager>().pausePanel = panel;
            });
        }
        for (int press = 0; press < 3; ++press) game.PressKey(Key::Escape);
        game.Run(1);
        ExpectPaused();

        game.PressKey(Key::Escape);
        if (!hasPopup) PauseManager::Instance()->TogglePause();
        game.Run(1);
        ExpectRunning();
    }
}

TEST(Pause, EveryWayOutOfTheQuitConfirmationLeavesThePanelAndTheClockAgreed) {
    TestGame game = TestGame::Level({"G"});
    // Brings the game to the quit confirmation, gives the answer and lets the panels settle. It
    // pauses only if needed, because the first answer leaves the game paused.
    const auto after = [&game](const std::function<void()>& answer) {
        if (!PauseManager::Instance()->IsPaused()) game.Click("PauseButton");
        game.Run(0.4);
        game.Click("Quit");
        game.Run(0.4);
        EXPECT_EQ(Stage::FindAll<QuitConfirmPopup>().size(), 1u);
        answer();
        game.Run(0.4);
    };
    // A tap beside the popup drops only the question and returns to the pause panel; the answers
    // after it resume the game.
    after([&] { game.Tap({5, 300}); });
    ExpectPaused();
    EXPECT_FALSE(Stage::Find<QuitConfirmPopup>());
    after([&] { game.Click("Keep Playing"); });
    ExpectRunning();
    after([&] { game.PressKey(Key::Escape); });
    ExpectRunning();
    after([&] { Shown("PausePanel")->Get<Popup>()->Close(); });
    ExpectRunning();
    EXPECT_EQ(game.Referee().ShotsRemaining(), 30);
}

// The button is pressed while the panel is still closing. If its popup were held back until the
// next pause, it would cover Resume there.
TEST(Pause, WhatIsOpenedFromTheClosingPanelDoesNotWaitForTheNextPause) {
    TestGame game = TestGame::Level({"G"});
    for (const char* button : {"Settings Button", "Quit"}) {
        SCOPED_TRACE(button);
        game.Click("PauseButton");
        game.Run(0.4);
        game.Click("Resume");
        game.Click(button);
        game.Run(0.4);
        game.Click("PauseButton");
        game.Run(0.4);
        ASSERT_TRUE(IsReachable("Resume"));
        game.Click("Resume");
        game.Run(0.4);
        ExpectRunning();
    }
}

TEST(Pause, ItAndTheOfferCoverAPowerupThatWaitsForItsTap) {
    const auto layerOf = [](std::string_view name) {
        return Shown(name)->GetInParents<Canvas>()->RootCanvas().sortingOrder;
    };
    for (const bool pauses : {true, false}) {
        TestGame game = TestGame::Level({"G"}, {.moves = 1});
        game.Click("PinButton");
        // Cell {0, 0} holds the green bubble, so the miss that spends the only move goes beside
        // it.
        pauses ? game.Click("PauseButton") : Miss(game, {1, 0});
        // Taps the bubble through the cover: had the tap reached the board, the pin would have
        // been used and would no longer be active.
        game.Tap(game.OnScreen(game.Grid().CellToWorld({0, 0})));
        ASSERT_EQ(PowerupManager::Instance()->ActivePowerup(), PowerupType::Pin);
        EXPECT_GT(layerOf(pauses ? "PausePanel" : "OutofmovesPanel"), layerOf("HintText"));
    }
}

TEST(Pause, WorksOverTheOfferAndTheEndPanel) {
    TestGame game = TestGame::Level(OneShot, {.moves = 1});
    Miss(game);
    // Give Up leads from the offer to the end panel, so the second round starts where the first
    // one ends. Escape has to open the pause, as its button is covered, and only the final retry
    // costs a life.
    for (const char* button : {"Give Up", "Retry Button"}) {
        Await(game, button);
        EXPECT_FALSE(IsReachable("PauseButton"));
        game.PressKey(Key::Escape);
        game.Run(0.4);
        EXPECT_FALSE(IsReachable(button));
        game.Click("Resume");
        game.Run(0.4);
        game.Click(button);
    }
    EXPECT_EQ(Lives(), 4);
}

TEST(Pause, DoesNotOutliveItsScene) {
    TestGame game = TestGame::Level({"G"});
    Stage::LoadScene("LevelSelect");
    // The key comes right after the load is asked for. A pause taken now would stop the clock in
    // the next scene.
    game.PressKey(Key::Escape);
    EXPECT_EQ(Time::Scale(), 1);
}

} // namespace
} // namespace Velloran::Fizzlark
