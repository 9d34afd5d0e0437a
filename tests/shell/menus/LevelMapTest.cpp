/*
 * Plays through the level map and its start panel, mostly in the real scene by way of taps and
 * clicks, and partly on small maps built by hand. OpenMap writes saved progress before the map
 * scene opens, and the tests then read what nodes, bars and panels show. Progress, wallet and
 * lives are kept outside the scene, so they carry over when a test loads another scene or launches
 * again. Popups take time to open and close, so most clicks are followed by a wait of PopupSeconds
 * before the next step.
 */
#include <fmt/core.h>
#include <gtest/gtest.h>

#include "engine/ui/Ui.h"
#include "progress/lives/LivesManager.h"
#include "progress/wallet/EconomyManager.h"
#include "scenes/Widgets.h"
#include "scenes/panels/ShopPanels.h"
#include "scenes/panels/StartPanel.h"
#include "shell/menus/LevelNode.h"
#include "shell/menus/LevelSelectManager.h"
#include "shell/widgets/PlayPopup.h"
#include "shell/widgets/PopupOpener.h"
#include "support/Lookups.h"
#include "support/TestGame.h"

namespace Velloran::Fizzlark {
namespace {

using Map = LevelSelectManager;

// Long enough for a popup to finish opening or closing; checks on a half-closed panel deliberately
// wait less.
constexpr double PopupSeconds = 0.4;

// The store is edited in the prepare hook, so the map finds the progress already saved when it
// first draws itself.
TestGame OpenMap(const std::function<void()>& store, LaunchOptions options = {}) {
    options.prepare = [&](TestGame& game) { game.EditStore(store); };
    return TestGame::Scene("LevelSelect", options);
}

// UnlockNextLevel takes the level that was just won, so reaching level 20 means winning 19, and
// Reached(1) passes 0. The work is returned as a function because it may only run once the game's
// store exists.
std::function<void()> Reached(int level) {
    return [level] { Map::UnlockNextLevel(level - 1); };
}

// The path starts at the named node, which tells apart labels that share a name, such as the Value
// in each bar. The node, the child and its label must all exist.
std::string TextOf(std::string_view name, std::string_view path) {
    return Ref(Named(name).FindChild(path))->Get<Label>()->Text();
}

LevelNode& Stop(int level) {
    return *Named(fmt::format("Level {}", level)).Get<LevelNode>();
}

/// Empty while none is open.
std::string StartPanelTitle() {
    return Stage::FindNode("StartPanel(Clone)") ? TextOf("StartPanel(Clone)", "Card/Ribbon/Headline") : "";
}

// A star counts as lit when its colour equals the popup's own enabledColor, so the count holds
// whatever colour the panel uses.
int LitStars(const PlayPopup& popup) {
    const auto stars = {popup.leftStarImage, popup.middleStarImage, popup.rightStarImage};
    return static_cast<int>(std::ranges::count_if(stars, [&](auto star) { return star->color == popup.enabledColor; }));
}

void ClickAndWait(TestApp& app, std::string_view name) {
    app.Click(name);
    app.Run(PopupSeconds);
}

TEST(LevelMap, StarsRaiseTheUnlockedLevelAndTheNodesShowBoth) {
    TestGame game = OpenMap([] {
        // Two stars on level 5 open level 6. Level 60 is beyond the shipped ones, so its stars
        // must not raise the unlocked level.
        Map::SaveStars(5, 2);
        Map::SaveStars(60, 3);
    });
    EXPECT_EQ(game.Problems(), "");
    // Kill ends the game without an orderly quit, so the progress found afterwards must already
    // have been written.
    game.Kill();
    game.EditStore([] { EXPECT_EQ(Map::StoredUnlockedLevel(), 6); });
    game.Launch();
    game.Step(3);

    for (int level = 1; level <= Map::ShippedLevels; ++level) {
        const LevelNode& stop = Stop(level);
        EXPECT_EQ(stop.levelNumber, level);
        EXPECT_EQ(stop.lockOverlay->IsActive(), level > 6) << level;
        EXPECT_EQ(stop.levelText->IsLive(), level <= 6) << level;
        // Only the next level to play is enlarged, and each tenth level wears the hard sprite even
        // while it is locked.
        EXPECT_EQ(stop.GetNode().LocalScale().x, level == 6 ? 1.15f : 1) << level;
        EXPECT_EQ(stop.bubbleImage->sprite == stop.hardLevelSprite, level % 10 == 0) << level;
    }
    // Slots count from 0, so two stars fill slots 0 and 1 and leave slot 2 unlit.
    const auto earned = [&stop = Stop(5)](int slot) {
        return stop.starsParent->Child(slot).FindChild("Star")->Get<Image>()->sprite == stop.starYellowSprite;
    };
    EXPECT_TRUE(earned(0) && earned(1) && !earned(2));

    // Level 7 is still locked, and a click on it must open nothing.
    game.Click("Level 7");
    EXPECT_EQ(StartPanelTitle(), "");

    Map::ResetProgress();
    EXPECT_EQ(Map::ReachedLevel(), 1);
}

TEST(LevelMap, ItsFirstFrameIsFinishedAndShowsTheNextLevelOnEveryScreen) {
    for (const Device& device : Screens::All) {
        TestGame game = TestGame::Scene("MainMenu", {.device = device});
        // The first, a middle and the last level put the scroll position at both ends and in
        // between. They rise because unlocking carries over within one game.
        for (const int level : {1, 24, 50}) {
            Map::UnlockNextLevel(level - 1);
            Stage::LoadScene("LevelSelect");
            game.Step(2);
            EXPECT_EQ(Stop(level).levelText->Text(), std::to_string(level));
            EXPECT_EQ(TextOf("LifeBar", "Capsule/Timer"), "Full");
            // The position is taken after two frames and again half a second later: the map must
            // already be scrolled to the level, with no late jump. The click then works only if
            // the node is where it can be hit.
            const Vec2 first = Stop(level).GetNode().Position();

            game.Run(0.5);
            EXPECT_LT(Distance(Stop(level).GetNode().Position(), first), 0.01f);
            game.Click(Stop(level).GetNode());
            EXPECT_EQ(StartPanelTitle(), fmt::format("Level {}", level));
        }
    }
}

TEST(LevelMap, ADragFromANodeScrollsAndANewWindowShapeRefits) {
    TestGame game = OpenMap(Reached(20));
    const Vec2 from = Stop(20).GetNode().Position();
    game.Drag(from, from - Vec2{0, 200});
    // A drag of 200 may lose a little before scrolling starts, so 150 is enough. Letting go over
    // the map must not count as a click on the node where the drag began.
    EXPECT_LT(Stop(20).GetNode().Position().y, from.y - 150);
    EXPECT_EQ(StartPanelTitle(), "");

    // The content is fitted again to the new width, and its nodes must still take clicks
    // afterwards.
    game.Resize(Screens::Tablet.screen);
    EXPECT_NEAR(RectOf(Named("Content")).ScreenRect().size.x, Screens::Tablet.screen.x, 0.01);
    game.Click("Level 20");
    EXPECT_EQ(StartPanelTitle(), "Level 20");
}

TEST(LevelMap, TheTallestScreenTakesFewDrawCalls) {
    TestGame game = OpenMap(Reached(28), {.device = Screens::NotchedPhone, .render = true});
    // Without this check, a frame that drew nothing would pass the upper limit.
    EXPECT_GT(game.DrawCalls(), 0);
    EXPECT_LE(game.DrawCalls(), 30);
}

TEST(LevelMap, TheBarsFollowTheWalletAndTheLives) {
    TestGame game = OpenMap(Reached(1));
    EconomyManager::AddCoins(25);
    EconomyManager::AddDrops(7);
    // A new player may start with coins, so the label is compared with the wallet; the drops start
    // from 0 and can be compared with a plain 7.
    EXPECT_EQ(TextOf("CoinsBar", "Capsule/Value"), std::to_string(EconomyManager::GetCoins()));
    EXPECT_EQ(TextOf("DropsBar", "Value"), "7");

    const auto bar = [] { return TextOf("LifeBar", "Capsule/Value") + " " + TextOf("LifeBar", "Capsule/Timer"); };
    EXPECT_EQ(bar(), "5 Full");
    LivesManager::Instance()->SpendLife();
    LivesManager::Instance()->SpendLife();
    // A life returns after 60 seconds. After 17.5 of them 42.5 are left, shown as 00:42; 43 more
    // pass the minute, which brings the fourth life and a fresh countdown for the fifth.
    game.StepBy(17.5);
    EXPECT_EQ(bar(), "3 00:42");
    game.StepAwake(43);
    EXPECT_EQ(bar(), "4 01:00");

    // 3909 seconds are 1 hour, 5 minutes and 9 seconds, and 26 hours are not split into days.
    // Grants do not add up: 3600 right after 3599 shows 1:00:00.
    for (const auto& [seconds, shown] :
         {std::pair{3599, "∞ 59:59"}, {3600, "∞ 1:00:00"}, {3909, "∞ 1:05:09"}, {26 * 3600, "∞ 26:00:00"}}) {
        LivesManager::Instance()->GrantUnlimitedLives(seconds);
        EXPECT_EQ(bar(), shown);
    }
}

TEST(LevelMap, EveryButtonOpensItsShopOrLeaves) {
    TestGame game = OpenMap(Reached(1));
    for (const auto& [button, shop] : {std::pair{"LifeBar", "PanelShopLives(Clone)"},
                                       {"CoinsBar", "PanelShopCoins(Clone)"},
                                       {"Shop Button", "PanelShopItems(Clone)"}}) {
        ClickAndWait(game, button);
        EXPECT_TRUE(Stage::FindNode(shop)) << shop;
        ClickAndWait(game, "Close Button");
        EXPECT_FALSE(Stage::FindNode(shop)) << shop;
    }
    // Whatever these three clicks open and close, the coins shop must not be left behind, and a
    // single close must clear the way for the reward button.
    for (const char* bar : {"LifeBar", "CoinsBar", "LifeBar"}) ClickAndWait(game, bar);
    EXPECT_FALSE(Stage::FindNode("PanelShopCoins(Clone)"));
    ClickAndWait(game, "Close Button");

    const int coins = EconomyManager::GetCoins();
    ClickAndWait(game, "RewardedCoinButton");
    EXPECT_EQ(TextOf("CoinsBar", "Capsule/Value"), std::to_string(coins + 50));

    game.Click("Back Button");
    EXPECT_EQ(Stage::SceneName(), "MainMenu");
}

TEST(LevelMap, CoinsEarnedOverTheItemShopShowInIt) {
    TestGame game = OpenMap(Reached(1));
    game.Run(1);
    // The coins shop opens on top while the item shop stays open below it. The balance read at the
    // end belongs to the lower one, which has to follow a purchase made after it was opened.
    for (const char* button : {"Shop Button", "CoinsBar"}) ClickAndWait(game, button);
    game.Click(*Named("Basic").FindChild("Buy"));
    game.Run(PopupSeconds);
    EXPECT_EQ(TextOf("PanelShopItems(Clone)", "Card/Balance/Value"), "150");
}

TEST(LevelMap, OnceEveryLevelIsWonThePlayButtonOffersTheLastAgain) {
    // Winning level 50 stores 51 as the next level, which has no node, so the button has to fall
    // back to 50.
    TestGame game = OpenMap(Reached(51));
    game.Click("Play Button");
    EXPECT_EQ(StartPanelTitle(), "Level 50");
    EXPECT_EQ(game.Problems(), "");
}

TEST(StartPanel, OneAtATimeShowsTheLevelAndStartsItForALife) {
    // Stars on level 2 make level 3 the next one, so the Play Button offers 3 and the requests for
    // level 1 can be told apart from it.
    TestGame game = OpenMap([] { Map::SaveStars(2, 2); });
    ClickAndWait(game, "Play Button");
    Map::Instance()->ShowStartPanel(1);
    EXPECT_EQ(StartPanelTitle(), "Level 3");
    EXPECT_EQ(Stage::FindAll<PlayPopup>().size(), 1u);
    // Closed by its background, the panel is still the open one until it has gone.
    game.Tap({4, 4});
    game.Step();
    Map::Instance()->ShowStartPanel(1);
    EXPECT_EQ(StartPanelTitle(), "Level 3");
    EXPECT_EQ(Stage::FindAll<PlayPopup>().size(), 1u);
    game.Run(PopupSeconds);
    EXPECT_EQ(StartPanelTitle(), "");
    ClickAndWait(game, "Level 1");
    EXPECT_EQ(StartPanelTitle(), "Level 1");
    game.Click("Close Button");

    ClickAndWait(game, "Level 2");
    EXPECT_EQ(TextOf("Moves", "Count"), std::to_string(ReadLevel(2)->maxMoves));
    auto& popup = *Stage::Find<PlayPopup>();
    EXPECT_EQ(LitStars(popup), 2);
    // Five is more than the three stars there are, and the popup keeps the two it already shows.
    popup.SetAchievedStars(5);
    EXPECT_EQ(LitStars(popup), 2);

    // A slow frame can hold both halves of a double tap.
    for (int tap = 0; tap < 2; ++tap) Named(StartPanelPlayButton).Get<Button>()->Click();
    game.Run(PopupSeconds);
    EXPECT_EQ(Stage::SceneName(), "Gameplay");
    EXPECT_EQ(game.Referee().CurrentLevel(), 2);
    EXPECT_EQ(LivesManager::Instance()->Lives(), 4);
}

TEST(StartPanel, ADoubleTapOnThePlayButtonLeavesThePanelOpenOnEveryScreen) {
    for (const Device& device : Screens::All) {
        // With a gap of 0 the second tap comes before another frame has run; with 1 or 2 the panel
        // may already cover the button and receive the tap on its background.
        for (const int gap : {0, 1, 2}) {
            SCOPED_TRACE(fmt::format("{}x{}, {} frames apart", device.screen.x, device.screen.y, gap));
            TestGame game = OpenMap(Reached(3), {.device = device});
            const Vec2 button = RectOf(Named("Play Button")).ScreenRect().Center();
            game.Tap(button);
            game.Step(gap);
            game.Tap(button);
            game.Run(PopupSeconds);
            ASSERT_EQ(StartPanelTitle(), "Level 3");

            // Once it has opened, its background closes it as before.
            ASSERT_EQ(Ui::HitsAt(button).front()->Name(), Popup::BackgroundName);
            game.Tap(button);
            game.Run(PopupSeconds);
            EXPECT_EQ(StartPanelTitle(), "");
        }
    }
}

TEST(StartPanel, APlayerWhoRunsOutOfLivesRecoversByAnAdOrByWaiting) {
    TestGame game = OpenMap(Reached(1));
    // Each successful round costs one life. It returns false when the scene did not change, and
    // then leaves the start panel open with the panel for missing lives above it.
    const auto play = [&] {
        Stage::LoadScene("LevelSelect");
        game.Step(3);
        ClickAndWait(game, "Play Button");
        ClickAndWait(game, StartPanelPlayButton);
        return Stage::SceneName() == "Gameplay";
    };
    for (int life = 0; life < LivesManager::MAX_LIVES; ++life) ASSERT_TRUE(play());
    ASSERT_FALSE(play());

    ClickAndWait(game, "Watch Ad Button");
    EXPECT_EQ(TextOf("LifeBar", "Capsule/Value"), "2");
    // The start panel underneath has a Close Button too, so the search is limited to the upper
    // panel.
    game.Click(*Named("OutOfLivesPanel(Clone)").FindDescendant("Close Button"));
    game.Run(PopupSeconds);
    // The start panel is still open, so its button can be used at once. Of the 2 lives this takes
    // one and the next round the other, after which play must fail again.
    ClickAndWait(game, StartPanelPlayButton);
    EXPECT_EQ(Stage::SceneName(), "Gameplay");

    ASSERT_TRUE(play());
    ASSERT_FALSE(play());
    game.Quit();
    // A minute passes while the game is not running, which is enough for one life to return.
    game.clock.Advance(60);
    game.Launch();
    EXPECT_TRUE(play());
}

TEST(LevelMap, ArrivingFromALevelWithNoLifeOpensTheOutOfLivesPanelOnce) {
    TestGame game = OpenMap([] { Prefs::SetInt(Map::ShowOutOfLivesKey, 1); });
    EXPECT_TRUE(Stage::FindNode("OutOfLivesPanel(Clone)"));
    // The request is set back to 0 in the saved store, so the next visit to the map does not open
    // the panel again.
    EXPECT_EQ(game.Committed(Map::ShowOutOfLivesKey), PrefValue{0});
}

// ---- Maps other than the shipped one

/// Level 2 is next. `fill` is given the manager and its container.
Builder SmallMap(std::function<void(Map&, Node&)> fill) {
    return [fill](Node& root) {
        // Winning level 1 unlocks level 2, so level 1 is passed, level 2 is next and higher ones
        // are locked.
        Map::UnlockNextLevel(1);
        auto& map = root.AddChild("Map").Add<Map>();
        map.levelButtonsContainer = Cover(AddCanvas(root), "Levels");
        fill(map, *map.levelButtonsContainer);
    };
}

TEST(LevelMap, NodesAreNumberedByHeightEvenWhenInactive) {
    TestApp app(SmallMap([](Map&, Node& levels) {
        // The nodes are added out of order and named after their height, so a number that matches
        // the name can only come from sorting by position.
        for (const int height : {3, 1, 2}) {
            Node& node = Box(levels, std::to_string(height), {.at = {0, height}});
            node.Add<LevelNode>();
            node.Add<PlayPopupOpener>();
            node.SetActive(height != 1);
        }
    }));
    app.Step(3);
    for (const LevelNode* stop : Stage::FindAll<LevelNode>(Search::All)) {
        EXPECT_EQ(std::to_string(stop->levelNumber), stop->GetNode().Name());
        // The opener on a node is switched off, which leaves the map alone in charge of what a
        // click on that node opens.
        EXPECT_FALSE(stop->GetNode().Get<PlayPopupOpener>()->IsEnabled());
    }
    EXPECT_EQ(Map::Instance()->totalLevels, 3);
    EXPECT_EQ(app.Logged("Node '1' is INACTIVE!"), 1);
    EXPECT_EQ(app.Logged("Path: Levels/2"), 1);
}

TEST(LevelMap, PlainButtonsAreWiredUpToTheTotalAndStartTheirLevelWithoutAPanel) {
    TestApp app(SmallMap([](Map& map, Node& levels) {
        // There are four buttons but a total of three: 3 is wired up and greyed out as locked,
        // while 4 is past the total and stays as it was made.
        map.totalLevels = 3;
        for (const int level : {1, 2, 3, 4}) PillButton(levels, std::to_string(level), {.at = {0, 200 * level}});
    }));
    app.Step(3);
    EXPECT_FALSE(Named("3").Get<Button>()->interactable);
    EXPECT_EQ(Named("3").Get<Image>()->color, (Color{0.5f, 0.5f, 0.5f, 0.8f}));
    EXPECT_TRUE(Named("4").Get<Button>()->interactable);
    app.Click("2");
    // No start panel prefab is set on this map, so the click records the level directly.
    EXPECT_EQ(SelectedLevel(), 2);
}

TEST(StartPanel, TheFirstTitleThatIsALabelIsWritten) {
    TestApp app(SmallMap([](Map& map, Node&) {
        // The stray label comes first but is not a title. Headline is a plain box without a label,
        // so the text has to go to the Title inside it.
        map.startPanelPrefab = {"Panel", [](Node& panel) {
                                    Text(panel, "Text (TMP)", "untouched", {});
                                    Text(Box(panel, "Headline", {}), "Title", "", {});
                                }};
    }));
    Map::Instance()->ShowStartPanel(7);
    EXPECT_EQ(TextOf("Headline", "Title"), "Level 7");
    EXPECT_EQ(TextOf("Panel(Clone)", "Text (TMP)"), "untouched");
}

TEST(PopupOpeners, ThePlainOneOpensOnceAndThePlayOneEveryTime) {
    TestApp app([](Node& root) {
        Node& canvas = AddCanvas(root);
        canvas.AddChild("Plain").Add<PopupOpener>().popupPrefab = CoinsShopTemplate();
        auto& play = canvas.AddChild("Play").Add<PlayPopupOpener>();
        play.popupPrefab = StartPanelTemplate();
        play.starsObtained = 1;
    });
    // Both openers are reached through their common base, and PlayPopup counts as a Popup too, so
    // the number covers every open popup of either kind.
    const auto popupsAfter = [](std::string_view opener) {
        Named(opener).Get<PopupOpener>()->OpenPopup();
        return Stage::FindAll<Popup>().size();
    };
    EXPECT_EQ(popupsAfter("Plain"), 1u);
    EXPECT_TRUE(Stage::FindNode(Popup::BackgroundName));
    EXPECT_EQ(popupsAfter("Plain"), 1u);
    // Once its popup has gone, the plain opener works again. That popup stays open, so the two
    // from the other opener bring the count to 2 and then 3.
    Stage::Find<Popup>()->Close();
    app.Run(PopupSeconds);
    EXPECT_EQ(popupsAfter("Plain"), 1u);

    EXPECT_EQ(popupsAfter("Play"), 2u);
    EXPECT_EQ(popupsAfter("Play"), 3u);
    EXPECT_EQ(LitStars(*Stage::Find<PlayPopup>()), 1);
}

} // namespace
} // namespace Velloran::Fizzlark
