#include <algorithm>
#include <filesystem>
#include <fstream>

#include <fmt/core.h>
#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/graphics/Typeface.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/ScrollView.h"
#include "progress/lives/LivesManager.h"
#include "progress/wallet/EconomyManager.h"
#include "scenes/Widgets.h"
#include "scenes/panels/StartPanel.h"
#include "services/ads/AdManager.h"
#include "shell/menus/LevelSelectManager.h"
#include "shell/themes/ThemeManager.h"
#include "shell/tutorial/Hints.h"
#include "shell/tutorial/TutorialSequenceManager.h"
#include "support/FullDisk.h"
#include "support/Ink.h"
#include "support/Lookups.h"
#include "support/OnScreen.h"
#include "support/TestGame.h"

namespace Velloran::Fizzlark {
namespace {

/// In pixels, on screens that are 540 wide or more.
constexpr float FingerSize = 48;
/// The least height of a capital letter in a text that a player must read, in pixels on the screen: the ink of an "H",
/// as the font draws it at the text's weight, from its foot on the baseline to its top. That is the measure by which a
/// text looks big or small; a text's size, its em, is about a third more. The narrowest screens show the canvas at half
/// its size, so there a capital must be 40 units high on the canvas. The frame statistics are not held to it: they are
/// drawn by the debugging boxes, not by labels.
constexpr float LegibleCapital = 20;

/// How much a text shows through its own colour, its fades and those of the groups above it.
float ShownAlpha(const Label& label) {
    float alpha = label.color.a * label.DrawnAlpha();
    for (const Node* node = &label.GetNode(); node; node = node->Parent()) {
        if (const Group* group = node->Get<Group>()) alpha *= group->alpha;
    }
    return alpha;
}

/// The ink of a capital, in ems of the text.
float CapitalHeight(bool bold) {
    const Typeface::Shape shape = Typeface::ShapeOf(U'H', bold);
    const auto [lowest, highest] =
        std::ranges::minmax(shape.edges, {}, [](const GlyphEdge& edge) { return edge.to.y; });
    return highest.to.y - lowest.to.y + 2 * shape.fattening;
}

/// After any shrinking to fit, and without the outline.
float CapitalOnScreen(Label& label) {
    const float pixelsPerUnit = Length(label.GetNode().WorldTransform().yAxis);
    return label.Layout().EmSize() * pixelsPerUnit * CapitalHeight(label.Style().bold);
}

/// In pixels: what the figures of a top bar keep clear of everything beside them, on every screen.
constexpr float CounterRoom = 8;

/// The widest of these digits in the display font.
char WidestOf(std::string_view digits) {
    return *std::ranges::max_element(digits, {}, [](char digit) { return *Typeface::Advance(digit, true); });
}

/// A number of that many digits, made of the widest.
std::string WidestNumber(int digits) {
    return WidestOf("123456789") + std::string(digits - 1, WidestOf("0123456789"));
}

/// Minutes and seconds.
std::string WidestCountdown() {
    const std::string pair{WidestOf("012345"), WidestOf("0123456789")};
    return pair + ":" + pair;
}

/// Walks through the game as it ships, and inspects what is on screen at each stop.
class ScreenTour : public testing::TestWithParam<Device> {
protected:
    /// In long frames, which keeps the tour quick.
    void Wait(double seconds) {
        constexpr double LongFrame = 0.1;
        for (double waited = 0; waited < seconds; waited += LongFrame) game.StepBy(LongFrame);
    }

    /// `landmark` is a node that shows that the stop has been reached.
    void Inspect(const std::string& stop, std::string_view landmark, double after = 0.6) {
        SCOPED_TRACE(stop);
        Wait(after);
        EXPECT_TRUE(Stage::FindNode(landmark)) << landmark << " is not showing";
        for (const Control* control : Stage::FindAll<Control>()) {
            if (control->IsUsable()) ExpectWithinReach(control->GetNode());
        }
        for (Label* label : Stage::FindAll<Label>()) ExpectLegible(*label);
        if (savingFails) ExpectNoticeInSight();
        EXPECT_EQ(game.Problems(), "");
        game.log.clear();
    }

    static void ExpectWithinReach(Node& control) {
        constexpr float Rounding = 0.01f;
        const Rect area = RectOf(control).ScreenRect();
        EXPECT_GE(std::min(area.size.x, area.size.y), FingerSize - Rounding) << control.Name() << " is too small";

        // The map's stops scroll into view, and a backdrop covers the notch too.
        const auto* map = Stage::Find<ScrollView>();
        if ((map && control.IsUnder(map->GetNode())) || area.size.y >= Screen::Size().y - Rounding) return;
        const Rect safe = Screen::SafeArea();
        EXPECT_TRUE(safe.Contains(area.min) && safe.Contains(area.min + area.size)) << control.Name() << " sticks out";
    }

    /// Every text that shows, whatever screen or panel it belongs to, and whoever put it there.
    static void ExpectLegible(Label& label) {
        constexpr float Rounding = 0.05f;
        const bool blank = label.Text().find_first_not_of(' ') == std::string::npos;
        const Rect area = label.GetRect().ScreenRect();
        const bool onScreen =
            area.Max().x > 0 && area.Max().y > 0 && area.min.x < Screen::Size().x && area.min.y < Screen::Size().y;
        if (blank || ShownAlpha(label) <= 0 || !onScreen) return;
        EXPECT_GE(CapitalOnScreen(label), LegibleCapital - Rounding)
            << "'" << label.Text() << "' in " << label.GetNode().Parent()->Name() << "/" << label.GetNode().Name()
            << " is too small to read";
    }

    /// A figure of a top bar, and the picture that it is drawn on: the figure must keep clear of that picture's edges
    /// and of everything else in the bar beside it, but for what holds that picture.
    struct Figure {
        std::string_view label;
        std::string_view well;
        std::vector<std::string> texts;
    };

    static void ExpectRoomFor(Node& bar, const Figure& figure) {
        Label& label = *Ref(bar.FindChild(figure.label))->Get<Label>();
        Node& well = *Ref(bar.FindChild(figure.well));
        for (const std::string& text : figure.texts) {
            SCOPED_TRACE(fmt::format("{} showing {}", figure.label, text));
            label.SetText(text);
            ExpectLegible(label);
            const Rect ink = InkOnScreen(label);
            const Rect own = label.GetRect().ScreenRect();
            EXPECT_TRUE(own.min.x <= ink.min.x && ink.Max().x <= own.Max().x) << "the text runs out of its label";
            const Rect inside = RectOf(well).ScreenRect();
            EXPECT_GE(ink.min.x - inside.min.x, CounterRoom) << "too near the left end of " << well.Name();
            EXPECT_GE(inside.Max().x - ink.Max().x, CounterRoom) << "too near the right end of " << well.Name();
            for (Graphic* other : bar.GetAllInTree<Graphic>()) {
                if (other != &label && !well.IsUnder(other->GetNode())) ExpectClearOf(ink, *other);
            }
        }
    }

    /// Of anything that shares its rows, unless the text is drawn well inside it.
    static void ExpectClearOf(Rect ink, Graphic& other) {
        auto* text = dynamic_cast<Label*>(&other);
        if (other.color.a <= 0 || (text && text->Text().find_first_not_of(' ') == std::string::npos)) return;
        const Rect area = text ? InkOnScreen(*text) : other.GetRect().ScreenRect();
        const bool sharesRows = ink.min.y < area.Max().y && area.min.y < ink.Max().y;
        const bool isUnder = area.min.x + CounterRoom <= ink.min.x && ink.Max().x + CounterRoom <= area.Max().x;
        if (!sharesRows || isUnder) return;
        const float gap = std::max(area.min.x - ink.Max().x, ink.min.x - area.Max().x);
        EXPECT_GE(gap, CounterRoom) << "too near " << other.GetNode().Parent()->Name() << "/" << other.GetNode().Name();
    }

    /// Each panel's title with its ribbon, and every text and button on it, as they stand once it has sprung open.
    static std::vector<std::pair<std::string, Rect>> WhatPanelsShow() {
        std::vector<std::pair<std::string, Rect>> shown;
        for (Label* title : Stage::FindAll<Label>()) {
            if (title->GetNode().Name() != "Headline") continue;
            Node& ribbon = *title->GetNode().Parent();
            Node& card = *ribbon.Parent();
            shown.emplace_back(card.Name() + "/Ribbon", RectOf(ribbon).ScreenRect());
            for (Label* label : card.GetAllInTree<Label>()) {
                if (label->Text().find_first_not_of(' ') == std::string::npos || ShownAlpha(*label) <= 0) continue;
                shown.emplace_back(card.Name() + "/" + label->GetNode().Name() + " '" + label->Text() + "'",
                                   InkOnScreen(*label));
            }
            for (Control* control : card.GetAllInTree<Control>()) {
                if (control->IsUsable())
                    shown.emplace_back(control->GetNode().Name(), RectOf(control->GetNode()).ScreenRect());
            }
        }
        return shown;
    }

    /// Over every panel, and clear of what each shows, and of a hint's words and what it lights. Only while a hint
    /// shows may it give way, where there is no room beside it.
    static void ExpectNoticeInSight() {
        Node* band = Stage::FindNode("SaveTroubleBand");
        ASSERT_TRUE(band) << "no notice";
        Label& words = *band->GetInTree<Label>();
        const float alpha = ShownAlpha(words);
        if (alpha == 0 && Stage::FindNode("Skip Button")) return;
        EXPECT_EQ(alpha, 1) << "the notice has given way";

        const int notice = words.GetNode().GetInParents<Canvas>()->RootCanvas().sortingOrder;
        for (Label* title : Stage::FindAll<Label>()) {
            if (title->GetNode().Name() != "Headline") continue;
            EXPECT_LT(title->GetNode().GetInParents<Canvas>()->RootCanvas().sortingOrder, notice)
                << "'" << title->Text() << "' is drawn over the notice";
        }
        const Rect area = RectOf(*band).ScreenRect();
        for (const auto& [what, shown] : WhatPanelsShow()) {
            EXPECT_FALSE(Overlap(area, shown))
                << "the notice at y " << area.min.y << " to " << area.Max().y << " covers " << what << " at "
                << shown.min.y << " to " << shown.Max().y;
        }
        for (const char* hint : {"Speech", "Spotlight"}) {
            if (Node* node = Stage::FindNode(hint)) {
                EXPECT_FALSE(Overlap(area, RectOf(*node).ScreenRect())) << "covers the hint's " << hint;
            }
        }
        // The lark that perches on an end panel may lose the tip of its crest, where there is no other room, but not
        // its face: the top third of its picture is the air above it and its crest.
        constexpr float MostOfALark = 1.0f / 3;
        for (Image* picture : Stage::FindAll<Image>()) {
            if (picture->GetNode().Name() != "Lark") continue;
            const Rect bird = picture->GetRect().ScreenRect();
            const float covered = std::min(area.Max().y, bird.Max().y) - std::max(area.min.y, bird.min.y);
            EXPECT_LT(covered, MostOfALark * bird.size.y) << "covers the lark";
        }
        // Unless a popup dims it.
        for (const char* bar : {"TopBar", "DropsTab"}) {
            Node* node = Stage::FindNode(bar);
            if (node && !node->GetInParents<Canvas>()->RootCanvas().GetNode().FindDescendant("PopupBackground")) {
                EXPECT_FALSE(Overlap(area, RectOf(*node).ScreenRect())) << "covers " << bar;
            }
        }
        constexpr float Rounding = 0.01f;
        const Rect safe = Screen::SafeArea();
        EXPECT_TRUE(safe.min.y - Rounding <= area.min.y && area.Max().y <= safe.Max().y + Rounding)
            << "the notice at y " << area.min.y << " to " << area.Max().y << " sticks out";
    }

    void Open(std::string_view button, const std::string& stop, std::string_view landmark) {
        game.Click(button);
        Inspect(stop, landmark);
    }

    void Dismiss(std::string_view button = "Close Button") {
        game.Click(button);
        Wait(0.4);
    }

    /// Presses the row's button, and looks at the line in it that answers.
    void Buy(std::string_view row, std::string_view answer, const std::string& stop) {
        Node& node = *Ref(Stage::FindNode(row));
        game.Click(*Ref(node.FindChild("Buy")));
        ExpectAnswer(node, answer, stop);
    }

    void ExpectAnswer(Node& parent, std::string_view answer, const std::string& stop) {
        Inspect(stop, parent.Name());
        const Label* line = Ref(parent.FindChild(answer))->Get<Label>();
        EXPECT_NE(line->Text(), "") << stop << ": nothing answers";
    }

    /// Sits through a rewarded ad to the end.
    void WatchAd() {
        constexpr double AdSeconds = 5.5;
        Wait(AdSeconds);
        Dismiss("HouseAdClose");
    }

    void InspectHint(const std::string& stop, std::string_view hint) {
        auto& tutorial = *TutorialSequenceManager::Instance();
        tutorial.ShowTutorial(hint);
        Inspect("hint " + stop, "Skip Button");
        Dismiss("Skip Button");
    }

    void VisitMenu() {
        Inspect("menu", "Play Row", 1.5);
        Open("Settings Button", "settings", "SettingsPanel");
        Dismiss();
        Open("Profile Button", "profile", "ProfilePanel");
        Dismiss();
        Open("Prize Wheel Button", "wheel", "SpinPanel");
        game.Click("Spin Button");
        Inspect("wheel after a spin", "SpinPanel", 6);
    }

    /// The notice that stays while saving fails, and goes with the next save that works.
    void InspectSaveTrouble() {
        {
            const FullDisk full;
            EconomyManager::AddCoins(1);
            Prefs::Save();
            Wait(0.3);
        }
        // The failure is logged as an error, which is what it should be here.
        game.log.clear();
        Inspect("saving fails", "SaveTroubleBand", 0);
        Wait(Prefs::RetryInterval + 0.1);
        EXPECT_FALSE(Stage::FindNode("SaveTroubleBand"));
        game.log.clear();
    }

    void VisitMap() {
        Stage::LoadScene("LevelSelect");
        Inspect("map", "LifeBar");
        InspectHint("welcome", Hints::Welcome);
        InspectHint("congratulations", Hints::Congratulations);
        Open("Play Button", "start", StartPanelPlayButton);
        InspectHint("play", Hints::ClickPlay);
        Dismiss();
        Open("LifeBar", "lives shop", "PanelShopLives(Clone)");
        InspectHint("lives", Hints::Lives);
        Open("CoinsBar", "coin shop", "PanelShopCoins(Clone)");
        InspectHint("coins", Hints::Coins);
        game.Click(*Ref(Stage::FindNode("Basic")->FindChild("Buy")));
        WatchAd();
        Inspect("coin shop after an ad", "Basic", 0);
        Dismiss();

        // Enough for a pin, and then too little for a bomb.
        EconomyManager::SpendCoins(EconomyManager::GetCoins());
        EconomyManager::AddCoins(100);
        Open("Shop Button", "item shop", "PanelShopItems(Clone)");
        Buy("Pin", "Feedback", "item shop after a purchase");
        Buy("Bomb", "Feedback", "item shop when the coins are too few");
        Dismiss();

        game.Click("RewardedCoinButton");
        WatchAd();
        ExpectAnswer(Named("RewardedCoinButton"), "Feedback", "map after a rewarded ad");
        game.Click("RewardedCoinButton");
        ExpectAnswer(Named("RewardedCoinButton"), "Feedback", "map while the next ad waits");
        if (!savingFails) InspectSaveTrouble();
        while (LivesManager::Instance()->SpendLife()) {
        }
        Prefs::SetInt(LevelSelectManager::ShowOutOfLivesKey, 1);
        Stage::LoadScene("LevelSelect");
        Inspect("out of lives", "OutOfLivesPanel(Clone)");
        LivesManager::Instance()->FullRefill();
    }

    void VisitLevels() {
        // One on each landscape, among them the first with ice and the first with rocks.
        for (const int level :
             {Hints::FirstLevel, 6, 11, Hints::FirstIceLevel, 21, Hints::FirstRockLevel, 31, 36, 41, 46}) {
            game.PlayLevel(level);
            Inspect("level " + std::to_string(level), "PowerupTray", 0.1);
            if (level == Hints::FirstLevel) InspectHint("aiming", Hints::Aiming);
            if (!Hints::ObstacleOf(level).empty()) InspectHint(std::to_string(level), Hints::ObstacleOf(level));
        }
        InspectHint("powerups", Hints::Powerups);
        for (const std::string powerup : {"Pin", "Bomb", "ColorBall", "Fireball"}) {
            Open(powerup + "Button", powerup, powerup + "Highlight");
        }
        Open("PauseButton", "pause", "PausePanel");
        Open("Settings Button", "settings over pause", "SettingsPanel");
        Dismiss();
        Open("Quit", "quit", "Keep Playing");
    }

    void VisitEndings() {
        game.WriteLevel({"- - - - R R R"}, {.moves = 1});
        game.PlayLevel(1);
        game.Shoot("B", {0, 0});
        Inspect("offer", "OutofmovesPanel", 3);
        game.Click("Give Up");
        Inspect("lose", "LosePanel(Clone)", 2);

        game.PlayLevel(1);
        game.Shoot("R", {3, 0});
        Inspect("win", "WinPanel(Clone)", 8);
    }

    void VisitAds() {
        AdManager& broker = *AdManager::Instance();
        broker.ShowRewarded([] {});
        Inspect("rewarded ad", "HouseAdCountdown");
        Dismiss("HouseAdClose");
        broker.interstitialInterval = 1;
        broker.ShowInterstitialIfDue([] {});
        Inspect("interstitial", "HouseAdPoster");
        Dismiss("HouseAdClose");
        broker.orrinTestMode = true;
        broker.ShowRewarded([] {});
        Inspect("no ad to show", "NoInternetToast", 0.1);
        broker.orrinTestMode = false;
    }

    void VisitOtherTheme() {
        ThemeManager& themes = *ThemeManager::Instance();
        themes.SetTheme(themes.availableThemes.back()->themeId);
        game.PlayLevel(Hints::FirstRockLevel);
        Inspect("candy", "HouseBannerPicture");
    }

    /// For the rest of the tour: a file stands where the data folder was.
    void BlockSaving() {
        const std::string folder = game.settings.dataFolder;
        std::filesystem::remove_all(folder);
        std::ofstream(folder) << "in the way";
        EconomyManager::AddCoins(1);
        Prefs::Save();
        Wait(0.3);
        // The failure is logged as an error, which is what it should be here.
        game.log.clear();
        savingFails = true;
    }

    bool savingFails = false;
    // Pictures and glyphs are only looked up when they are drawn, and one screen is enough for that.
    TestGame game = TestGame::Scene("MainMenu", {.device = GetParam(),
                                                 .render = GetParam().screen == Screens::Phone.screen,
                                                 .prepare = [](TestGame& self) { self.UseHouseAds(); }});
};

TEST_P(ScreenTour, NothingIsMissingEveryControlIsWithinAFingersReachAndEveryTextIsLegible) {
    VisitMenu();
    VisitMap();
    VisitLevels();
    VisitEndings();
    VisitAds();
    VisitOtherTheme();
}

// A panel may open over the notice's place in any scene. The notice then stays over it and moves clear of it.
TEST_P(ScreenTour, TheNoticeThatSavingFailsStaysOverEveryPanelAndClearOfWhatItShows) {
    BlockSaving();
    VisitMenu();
    VisitMap();
    VisitLevels();
    VisitEndings();
}

// Shown at once, without waiting for the game to reach them: the most coins and drops that anyone will gather, the
// longest countdown, and what the counters say instead of a figure. The balances of the shops and the profile are held
// to the same.
TEST_P(ScreenTour, EveryFigureOfATopBarHasRoomForTheWidestThatItCanShow) {
    constexpr int MostDigits = 7;
    const std::string most = WidestNumber(MostDigits);
    const std::string countdown = WidestCountdown();
    const std::string lives(1, WidestOf("012345"));

    Wait(1.5);
    Node& menu = *Named("Lives").Parent();
    ExpectRoomFor(menu, {"Lives/Value", "Lives", {lives + "/5"}});
    ExpectRoomFor(menu, {"Life Timer/Value", "Life Timer", {"Full", countdown}});
    ExpectRoomFor(menu, {"Drops/Value", "Drops", {most}});
    game.Click("Profile Button");
    Wait(0.6);
    ExpectRoomFor(Named("ProfilePanel"), {"Card/Coins/Value", "Card/Coins", {most}});
    Dismiss();

    Stage::LoadScene("LevelSelect");
    Wait(0.6);
    Node& map = Named("TopBar");
    ExpectRoomFor(map, {"LifeBar/Capsule/Value", "LifeBar/Capsule/Icon", {lives, "∞"}});
    ExpectRoomFor(map, {"LifeBar/Capsule/Timer", "LifeBar/Capsule", {"Full", countdown, "1:00:00"}});
    ExpectRoomFor(map, {"CoinsBar/Capsule/Value", "CoinsBar/Capsule", {most}});
    ExpectRoomFor(map, {"DropsBar/Value", "DropsBar", {most}});
    // The shops that sell for coins show them too.
    for (const std::string_view shop : {"CoinsBar", "Shop Button"}) {
        game.Click(shop);
        Wait(0.6);
        ExpectRoomFor(Named("Card"), {"Balance/Value", "Balance", {most}});
        Dismiss();
    }

    // The longest levels give 44 moves, and five more can be had.
    game.PlayLevel(1);
    Wait(1);
    ExpectRoomFor(Named("TopBar"), {"HUD/MovesBadge/Face/MovesText", "HUD/MovesBadge/Face", {WidestNumber(2)}});
    EXPECT_EQ(game.Problems(), "");
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenTour, testing::ValuesIn(Screens::All));

} // namespace
} // namespace Velloran::Fizzlark
