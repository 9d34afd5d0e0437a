/*
 * Plays the shops, the out-of-lives panel, the rewarded coin button and the daily prize wheel as a
 * player would, by clicking through scripted ads and reading the words on the screen. The Shops
 * fixture launches a scene with the real managers on a bare canvas, and a test opens a panel from
 * its template and addresses its parts by path. Rewards are checked twice over: on the screen at
 * once, and after a crash, which keeps only what had reached the store. The Wheel fixture adds the
 * prize wheel, whose winner can be fixed by weights and whose waiting times are passed by moving
 * the clock.
 */
#include <array>
#include <numbers>

#include <gtest/gtest.h>

#include "board/powerups/PowerupManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Toggle.h"
#include "progress/lives/DebugLifeButtons.h"
#include "progress/lives/LivesManager.h"
#include "progress/shops/HeartsShopPopup.h"
#include "progress/shops/ShopItemPurchaser.h"
#include "progress/store/SecureSave.h"
#include "progress/wallet/EconomyManager.h"
#include "progress/wheel/DailySpinManager.h"
#include "progress/wheel/SpinWheel.h"
#include "scenes/Managers.h"
#include "scenes/panels/OutOfLivesPanel.h"
#include "scenes/panels/PrizeWheelPanel.h"
#include "scenes/panels/ShopPanels.h"
#include "services/ads/AdManager.h"
#include "support/TestGame.h"

namespace Velloran::Fizzlark {
namespace {

using namespace std::literals;

/// The shipped panels and managers, on a bare canvas.
class Shops : public testing::Test {
protected:
    // The second scene has the managers but no panels, so going there during an ad takes away the
    // screen that asked for it. A launch starts in the first scene.
    Shops() {
        const auto build = [](Node& root) {
            AddManagers(root);
            Node& canvas = AddCanvas(root);
            AddRewardedCoinButton(canvas, {.at = {0, -850}});
            AddPrizeWheel(canvas);
        };
        app.game.scenes = {{"Test", build}, {"Elsewhere", AddManagers}};
        Launch();
    }

    void Launch() {
        app.Launch();
        app.Step(3);
        app.StepBy(1);
    }

    // Whatever was not yet saved is lost, and the open panel goes with the old game, so a test
    // must open one again before it uses Part.
    void Crash() {
        app.Kill();
        Launch();
    }

    void GoTo(std::string_view scene) {
        Stage::LoadScene(scene);
        app.Step(2);
    }

    // The run gives the panel time to finish growing, as its parts are clicked next.
    void Open(const Template& source) {
        panel = Stage::FindNode("Canvas")->Instantiate(source);
        app.Run(0.3);
    }

    /// A path from the open panel's card.
    Node& Part(const std::string& path) const { return *Ref(panel->FindChild("Card/" + path)); }
    std::string Shown(const std::string& path) const { return Part(path).Get<Label>()->Text(); }
    bool IsUsable(const std::string& path) const { return Part(path).Get<Button>()->IsUsable(); }

    // The steps let the scripted ad come up, play its outcome and hand the result back.
    void WatchAd(Node& button) {
        app.Click(button);
        app.Step(6);
    }

    /// Does `meanwhile` while the ad is on the screen.
    void WatchAd(Node& button, const std::function<void()>& meanwhile) {
        // The ad stays up until the hold is lifted, and its outcome arrives in the steps after
        // that. The button is not touched again, since `meanwhile` may have destroyed it along
        // with its scene.
        app.ads.holdOpen = true;
        WatchAd(button);
        meanwhile();
        app.ads.holdOpen = false;
        app.Step(6);
    }

    // The second before each ad lets the cooldown between ads run out; without it the next click
    // would show no ad.
    void WatchAds(const std::string& row, int count) {
        for (int i = 0; i < count; ++i) {
            app.StepBy(1);
            WatchAd(Part(row + "/Buy"));
        }
    }

    static int Coins() { return EconomyManager::GetCoins(); }
    static LivesManager& Lives() { return *LivesManager::Instance(); }
    static int Owned(PowerupType type) { return PowerupManager::Instance()->GetCount(type); }

    // Must not be called inside an unlimited window: spends are free there, the number never falls
    // and the loop would not end.
    static void SpendDownTo(int lives) {
        while (Lives().Lives() > lives) Lives().SpendLife();
    }

    TestGame app;
    // Becomes false once the node is destroyed, which is how tests see that a panel has closed.
    Ref<Node> panel;
};

// Each pack is taken to one ad short of its price, 2 of 3 for Mega, then through a crash, and paid
// on the last one. For Basic that means no ad before the crash.
TEST_F(Shops, EachCoinPackPaysOnItsLastAdAndKeepsItsCountThroughACrash) {
    for (const auto& [row, ads, coins] : {std::tuple{"Basic"s, 1, 50}, {"Mega", 3, 500}, {"Hyper", 5, 1000}}) {
        SCOPED_TRACE(row);
        const int before = Coins();
        Open(CoinsShopTemplate());
        WatchAds(row, ads - 1);
        Crash();
        Open(CoinsShopTemplate());
        EXPECT_EQ(Shown(row + "/Progress"), fmt::format("{}/{}", ads - 1, ads));
        EXPECT_EQ(Coins(), before);

        // Forgets the earlier sounds, so that the count below covers the payout alone.
        app.sound.played.clear();
        WatchAds(row, 1);
        EXPECT_EQ(Shown(row + "/Progress"), fmt::format("0/{}", ads));
        EXPECT_EQ(Shown("Balance/Value"), std::to_string(before + coins));
        EXPECT_EQ(app.sound.Count("coin"), 1);
        Crash();
        EXPECT_EQ(Coins(), before + coins);
    }
    // The count is stored as text, as SecureSave does it, and not as a plain number.
    EXPECT_TRUE(std::holds_alternative<std::string>(app.Committed("Secure_CoinsShop_Large").value()));
    EXPECT_EQ(app.Problems(), "");
}

// The ad for Mega earns nothing but still starts the cooldown, so a click on Hyper right after it
// leaves the number of ads shown at 1. A second later it works.
TEST_F(Shops, CoinPacksShareACooldownAndCountNoAdThatWasLeftEarly) {
    Open(CoinsShopTemplate());
    app.ads.outcome = ScriptedAds::Outcome::CloseEarly;
    WatchAd(Part("Mega/Buy"));
    EXPECT_EQ(Shown("Mega/Progress"), "0/3");
    WatchAd(Part("Hyper/Buy"));
    EXPECT_EQ(app.ads.rewarded.shown, 1);
    WatchAds("Hyper", 1);
    EXPECT_EQ(app.ads.rewarded.shown, 2);
}

// The reward arrives when the panel that asked for it no longer exists, and the crash after it
// shows that it was also saved. The checks cover a step in a count, a paid pack, the coin button,
// the two lives for an ad and a refill.
TEST_F(Shops, ARewardThatOutlivesItsScreenIsPaidAndSaved) {
    const int before = Coins();
    const auto outlive = [this](Node& button) {
        WatchAd(button, [this] { GoTo("Elsewhere"); });
        Crash();
    };
    Open(CoinsShopTemplate());
    WatchAds("Mega", 1);
    app.StepBy(1);
    outlive(Part("Mega/Buy"));
    Open(CoinsShopTemplate());
    EXPECT_EQ(Shown("Mega/Progress"), "2/3");
    outlive(Part("Mega/Buy"));
    EXPECT_EQ(Coins(), before + 500);

    outlive(*Stage::FindNode("RewardedCoinButton"));
    EXPECT_EQ(Coins(), before + 550);

    SpendDownTo(0);
    Open(OutOfLivesTemplate());
    outlive(Part("Watch Ad Button"));
    EXPECT_EQ(Lives().Lives(), 2);

    Open(LivesShopTemplate());
    WatchAds("Refill", 1);
    outlive(Part("Refill/Buy"));
    EXPECT_EQ(Lives().Lives(), 5);
    EXPECT_EQ(app.Committed("HeartsShop_Refill"), PrefValue(0));
    EXPECT_EQ(app.Problems(), "");
}

// One ad buys a life and two buy a refill, after which both offers are closed because the lives
// are full. The fifth ad opens the hour and closes the shop by itself. The time is rounded to
// minutes, as a few frames have passed since the grant.
TEST_F(Shops, TheLivesShopSellsAllThreeOffersAndRefusesWhatThereIsNoRoomFor) {
    SpendDownTo(0);
    Open(LivesShopTemplate());
    WatchAds("OneLife", 1);
    WatchAds("Refill", 1);
    EXPECT_EQ(Lives().Lives(), 1);
    EXPECT_EQ(Shown("Refill/Progress"), "1/2");
    WatchAds("Refill", 1);
    EXPECT_EQ(Lives().Lives(), 5);
    EXPECT_FALSE(IsUsable("OneLife/Buy") || IsUsable("Refill/Buy"));

    WatchAds("Unlimited", 4);
    EXPECT_FALSE(Lives().HasUnlimitedLives());
    WatchAds("Unlimited", 1);
    EXPECT_EQ(std::chrono::round<std::chrono::minutes>(Lives().TimeUntilUnlimitedEnds()), 60min);
    app.Run(0.3);
    EXPECT_FALSE(panel);

    Open(LivesShopTemplate());
    EXPECT_EQ(Shown("Unlimited/Progress"), "0/5");
    EXPECT_FALSE(IsUsable("Unlimited/Buy"));
}

// The shop closes only after a grant that went through. With the manager gone it stays open, and
// its count starts over all the same.
TEST_F(Shops, AnHourThatNobodyCouldGrantLeavesTheLivesShopOpen) {
    Lives().GetNode().Destroy();
    Open(LivesShopTemplate());
    WatchAds("Unlimited", 5);
    app.Run(0.3);
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->IsActive());
    EXPECT_EQ(Shown("Unlimited/Progress"), "0/5");
}

// The missing life returns after 60 s, while the shop is open. The click must look at the lives
// afresh and refuse before it shows an ad.
TEST_F(Shops, LivesThatFilledUpBehindTheOpenShopCostNoAd) {
    SpendDownTo(4);
    Open(LivesShopTemplate());
    app.StepBy(61);
    WatchAds("Refill", 1);
    EXPECT_EQ(Shown("Refill/Progress"), "FULL!");
    EXPECT_EQ(app.ads.rewarded.shown, 0);
}

TEST_F(Shops, EveryPanelGrowsBackFromNothingAndClosesByItsCross) {
    for (const Template& source :
         {CoinsShopTemplate(), LivesShopTemplate(), ItemShopTemplate(), OutOfLivesTemplate()}) {
        SCOPED_TRACE(source.name);
        panel = Stage::FindNode("Canvas")->Instantiate(source);
        // Stands for a panel caught before it had grown at all: it must still reach a size at
        // which its cross can be clicked.
        panel->SetLocalScale(0);
        app.Run(0.3);
        app.Click(Part("Close Button"));
        app.Run(0.3);
        EXPECT_FALSE(panel);
        EXPECT_FALSE(Stage::FindNode("PopupBackground"));
    }

    // Without a popup to play the closing and remove the node, Close just switches the node off.
    Node& bare = Stage::Root().AddChild("Shop without a popup");
    bare.Add<HeartsShopPopup>().Close();
    EXPECT_TRUE(bare.IsAlive() && !bare.IsActive());
}

// The purse is set to exactly what the five offers cost together, so the last purchase leaves 0
// and any wrong price shows.
TEST_F(Shops, TheItemShopSellsEveryOfferDownToTheLastCoin) {
    EconomyManager::AddCoins(1450 - Coins());
    Open(ItemShopTemplate());
    for (const auto& [row, type, feedback] : {std::tuple{"Pin"s, PowerupType::Pin, "+ 1 Pin!"},
                                              {"Bomb", PowerupType::Bomb, "+ 1 Bomb!"},
                                              {"ColorBall", PowerupType::ColorBall, "+ 1 Color Ball!"},
                                              {"Fireball", PowerupType::Fireball, "+ 1 Fireball!"}}) {
        const int owned = Owned(type);
        // The price is read from the button's caption, so what the player is told and what is
        // charged must agree.
        const int left = Coins() - std::stoi(Shown(row + "/Buy/Caption"));
        app.Click(Part(row + "/Buy"));
        EXPECT_EQ(Owned(type), owned + 1) << row;
        EXPECT_EQ(Shown(row + "/Owned"), fmt::format("x{}", owned + 1));
        EXPECT_EQ(Shown(row + "/Feedback"), feedback);
        EXPECT_EQ(Shown("Balance/Value"), std::to_string(left));
    }

    // Enabling a row again must not make a click count twice.
    Part("Unlimited").SetActive(false);
    Part("Unlimited").SetActive(true);
    app.Click(Part("Unlimited/Buy"));
    EXPECT_EQ(Shown("Unlimited/Feedback"), "∞ Lives for 1hr!");
    EXPECT_EQ(Shown("Unlimited/Owned"), "");

    // A message stays for about 2 s of real time, even while the game is paused. The refusal comes
    // 1.5 s after the purchase and is still there 1.9 s later, so a new message gets its full time
    // and is not cleared by the timer of the old one.
    Time::SetScale(0);
    app.Run(1.5);
    app.Click(Part("Unlimited/Buy"));
    app.Run(1.9);
    EXPECT_EQ(Shown("Unlimited/Feedback"), "Not enough coins!");
    app.Run(0.2);
    EXPECT_EQ(Shown("Unlimited/Feedback"), "");

    Crash();
    EXPECT_EQ(Coins(), 0);
    EXPECT_TRUE(Lives().HasUnlimitedLives());
}

// Each case must leave the coins as they were and log its own reason once. A price of 0 passes the
// first check but is refused by SpendCoins. The managers are destroyed only after the cases that
// do not concern them.
TEST_F(Shops, APurchaseThatCannotBeMadeTakesNothing) {
    const int before = Coins();
    Open(ItemShopTemplate());
    const auto expectFailure = [&](const std::string& row, int price, std::string_view error) {
        Part(row).Get<ShopItemPurchaser>()->price = price;
        app.Click(Part(row + "/Buy"));
        EXPECT_EQ(Shown(row + "/Feedback"), "Purchase failed!") << row;
        EXPECT_EQ(app.Logged(error), 1) << row;
        EXPECT_EQ(Coins(), before) << row;
    };
    expectFailure("Pin", -5, "[ShopItem] Invalid price: -5");
    expectFailure("Bomb", 0, "[ShopItem] SpendCoins failed!");
    PowerupManager::Instance()->GetNode().Destroy();
    expectFailure("Fireball", 1, "No manager to grant Fireball");
    Lives().GetNode().Destroy();
    expectFailure("Unlimited", 1, "No manager to grant UnlimitedLives");
}

// An ad left early costs no wait: the next click shows one at once. After a reward the wait is 30
// s, which the steps of 10.3 and 19.7 s make up, and a click in between only tells what is left.
// `button` and `line` belong to this launch and must not be used after the crash.
TEST_F(Shops, TheCoinButtonCoolsDownFromTheRewardOnly) {
    Node& button = *Stage::FindNode("RewardedCoinButton");
    const Label& line = *button.FindChild("Feedback")->Get<Label>();
    const int before = Coins();
    app.ads.outcome = ScriptedAds::Outcome::CloseEarly;
    WatchAd(button, [&] { EXPECT_FALSE(button.Get<Button>()->interactable); });
    EXPECT_EQ(Coins(), before);

    app.ads.outcome = ScriptedAds::Outcome::RewardThenClose;
    WatchAd(button);
    EXPECT_EQ(line.Text(), "+50 Coins!");
    app.StepBy(10.3);
    EXPECT_EQ(line.Text(), "");
    WatchAd(button);
    EXPECT_EQ(line.Text(), "Wait 19s");
    app.StepBy(19.7);
    WatchAd(button);
    Crash();
    EXPECT_EQ(Coins(), before + 100);
}

TEST_F(Shops, OutOfLivesCountsDownAndRecoversByWaitingOrByAnAd) {
    // Draws the hearts as text, filled ones as # and empty ones as dots, followed by the count
    // beside them.
    const auto hearts = [this] {
        std::string row;
        for (const Toggle* heart : panel->GetAllInTree<Toggle>()) row += heart->IsOn() ? '#' : '.';
        return row + " " + Shown("Hearts/Count");
    };
    SpendDownTo(0);
    app.StepBy(20.5);
    Open(OutOfLivesTemplate());
    EXPECT_EQ(hearts(), "..... x0");
    EXPECT_EQ(Shown("Timer/Value"), "00:39");
    EXPECT_EQ(Shown("Hint"), "💡 Tip: Watch a short ad to get 2 free lives!");
    app.StepAwake(40);
    app.StepBy(3.5);
    EXPECT_EQ(hearts(), "#.... x1");
    EXPECT_EQ(Shown("Timer/Value"), "00:56");
    // A tick can carry a negative time when a window closes. The label shows zero then.
    LivesManager::OnTimerTick.Raise(-1500ms);
    EXPECT_EQ(Shown("Timer/Value"), "00:00");

    app.ads.outcome = ScriptedAds::Outcome::CloseEarly;
    WatchAd(Part("Watch Ad Button"), [this] { EXPECT_FALSE(IsUsable("Watch Ad Button")); });
    EXPECT_EQ(hearts(), "#.... x1");
    // The reward comes after the ad has closed and must still be paid: 1 life and 2 more make 3.
    app.ads.outcome = ScriptedAds::Outcome::CloseThenReward;
    WatchAd(Part("Watch Ad Button"));
    EXPECT_EQ(hearts(), "###.. x3");
    // With no ad manager the button gives its two lives without an ad, so the player is not left
    // stuck.
    AdManager::Instance()->GetNode().Destroy();
    app.Click(Part("Watch Ad Button"));
    EXPECT_EQ(hearts(), "##### x5");
    EXPECT_EQ(Shown("Timer/Value"), "Full!");

    Crash();
    Open(OutOfLivesTemplate());
    EXPECT_FALSE(Part("Hint").IsActive());
    // The hours run on past a day instead of wrapping, and fractions are cut: 25 hours less 1.5 s
    // show as 24:59:58.
    Lives().GrantUnlimitedLives(25 * 3600);
    app.StepBy(1.5);
    EXPECT_EQ(Shown("Timer/Value"), "∞ 24:59:58");
    app.StepBy(25 * 3600);
    EXPECT_EQ(Shown("Timer/Value"), "Full!");
}

// With the time scale at 0, a pulse that ran on game time would stand still and leave `low` and
// `high` equal.
TEST_F(Shops, TheAdButtonPulsesInRealTimeAndHoldsItsPhaseWhileHidden) {
    SpendDownTo(0);
    Open(OutOfLivesTemplate());
    Node& button = Part("Watch Ad Button");
    const auto scale = [&button] { return button.LocalScale().x; };
    Time::SetScale(0);
    float low = 2;
    float high = 0;
    // A little over one pulse, which takes 2.09 s.
    for (int frame = 0; frame < 130; ++frame) {
        app.Step();
        low = std::min(low, scale());
        high = std::max(high, scale());
    }
    EXPECT_NEAR(low, 0.94f, 0.001f);
    EXPECT_NEAR(high, 1.06f, 0.001f);

    // Half a pulse away would bring it near its smallest.
    while (scale() < 1.05f) app.Step();
    // The hidden time is half a pulse, so a phase that ran on would turn a scale of 1.05 into
    // about 0.95. A held phase goes on where it stopped.
    button.SetActive(false);
    app.Run(std::numbers::pi / 3);
    button.SetActive(true);
    app.Step();
    EXPECT_GT(scale(), 1.04f);
}

// The first spend takes the last life and the second is refused. The grant opens an hour's window,
// in which the next spend is free and the lives read as full.
TEST_F(Shops, TheDebugButtonsSpendAndGrantLives) {
    Node& canvas = *Stage::FindNode("Canvas");
    PillButton(canvas, "Spend").GetNode().Add<DebugSpendLife>();
    PillButton(canvas, "Grant", {.at = {0, 200}}).GetNode().Add<DebugUnlimitedLives>();
    SpendDownTo(1);
    for (const char* name : {"Spend", "Spend", "Grant", "Spend"}) app.Click(name);
    for (const char* line : {"SpendLife=True, Remaining=0", "SpendLife=False, Remaining=0",
                             "Total unlimited time: 60 minutes", "SpendLife=True, Remaining=5"}) {
        EXPECT_EQ(app.Logged(line), 1) << line;
    }
}

// ---- The prize wheel

class Wheel : public Shops {
protected:
    Wheel() { OpenWheel(); }

    static DailySpinManager& Manager() { return *Stage::Find<DailySpinManager>(); }
    bool IsTurning() const { return Part("Wheel/Disc").Get<SpinWheel>()->IsSpinning(); }

    // The wheel's panel belongs to the scene and is switched on and off, not built for each
    // opening. After a relaunch or a scene change `panel` must be fetched again through here.
    void OpenWheel() {
        Manager().Open();
        panel = Manager().spinPanel;
        app.Run(0.3);
    }

    // All the weight goes to one reward, and a weight of 0 never wins. The weights live in the
    // scene's manager, so a newly built wheel has to be rigged again.
    static void Rig(int winner) {
        int index = 0;
        for (auto& reward : Manager().rewards) reward.weight = index++ == winner ? 1 : 0;
    }

    /// In long frames, which is quicker.
    void Pass(double seconds) {
        // A quarter is exact in binary, so 4.25 s are exactly 17 frames. A single step of the
        // whole length would skip the stages in between.
        for (double passed = 0; passed < seconds; passed += 0.25) app.StepBy(0.25);
    }

    // Ten seconds cover the 4 s turn, the pause before the prize, the payout and the result text,
    // which is gone again by then.
    void SpinToTheEnd() {
        app.Click("Spin Button");
        Pass(10);
    }

    // Joins the countdown, the ad count and the button's caption. Five characters drop the
    // seconds, so a few frames more or less do not matter, and they are just enough for the word
    // Free!
    std::string Status() const {
        return Shown("Daily spin/Value").substr(0, 5) + " " + Shown("Ads for a spin/Value") + " " +
               Shown("Spin Button/Caption");
    }

    /// The sector whose picture is nearest to the pointer on the screen.
    Node& SectorUnderPointer() const {
        // Compares places on the screen and not angles, so it finds what the player sees, whatever
        // way the disc was turned there.
        const auto distance = [pointer = Part("Wheel/Pointer").Position()](const Node* sector) {
            return Distance(sector->FindChild("Icon")->Position(), pointer);
        };
        return *std::ranges::min(Part("Wheel/Disc").Children(), {}, distance);
    }
};

// The table follows the order of the manager's rewards, so the index that is rigged must bring the
// picture, the words and the stock of the same row.
TEST_F(Wheel, TheSectorUnderThePointerIsThePrizePaid) {
    struct Prize {
        std::string_view icon;
        int amount;
        std::string_view name;
        std::function<int()> stock;
    };
    const std::array<Prize, 8> prizes{{
        {"coins_small", 50, "Coins", Coins},
        {"bomb", 1, "Bomb", [] { return Owned(PowerupType::Bomb); }},
        {"coins_medium", 100, "Coins", Coins},
        {"pin", 1, "Pin", [] { return Owned(PowerupType::Pin); }},
        {"heart", 1, "Heart", [] { return Lives().Lives(); }},
        {"coins_large", 500, "Coins", Coins},
        {"color_ball", 1, "Color Ball", [] { return Owned(PowerupType::ColorBall); }},
        {"fireball", 1, "Fireball", [] { return Owned(PowerupType::Fireball); }},
    }};
    for (int index = 0; const Prize& prize : prizes) {
        SCOPED_TRACE(prize.icon);
        Rig(index++);
        // Leaves room for the heart. At 5 lives the prize could not raise the count.
        SpendDownTo(3);
        const int before = prize.stock();
        EXPECT_EQ(Status(), "Free! Free! Spin!");
        app.Click("Spin Button");
        // The disc has come to rest by now, but the prize is paid a moment later, and the button
        // stays blocked until then.
        Pass(4.25);
        EXPECT_FALSE(IsTurning() || IsUsable("Spin Button"));
        EXPECT_EQ(prize.stock(), before);

        Pass(0.5);
        EXPECT_EQ(SectorUnderPointer().FindChild("Icon")->Get<Image>()->sprite,
                  Art(fmt::format("Icons/{}", prize.icon)));
        EXPECT_EQ(Shown("Result"), fmt::format("You won {} {}!", prize.amount, prize.name));
        EXPECT_EQ(prize.stock(), before + prize.amount);
        Pass(5.25);
        EXPECT_EQ(Shown("Result"), "");
        EXPECT_EQ(Status(), "23:59 0/3 Watch Ad");
        // A day later the free spin is due again for the next prize.
        app.StepBy(24 * 3600);
    }
    EXPECT_EQ(app.Problems(), "");
}

// The prize must arrive however the spin ends, even by a crash one second in, so the win has to be
// stored when the wheel starts and not when it stops. In the last case the crash comes at 5 s,
// after the payout, and exactly 500 coins show that the next launch did not pay again.
TEST_F(Wheel, HoweverASpinIsInterruptedItPaysOnceAndTheWheelWorksAgain) {
    const auto closeBy = [this](const std::function<void()>& tap) {
        tap();
        app.Run(0.3);
        EXPECT_FALSE(panel->IsActive());
    };
    const std::pair<std::string_view, std::function<void()>> interruptions[] = {
        {"cross", [&] { closeBy([this] { app.Click("Close Button"); }); }},
        {"background", [&] { closeBy([this] {
                                 // A point at the edge of the screen, beside the card.
                                 app.Tap({5, 950});
                             }); }},
        {"scene change", [this] { GoTo("Elsewhere"); }},
        {"quit", [this] { app.Restart(); }},
        {"crash", [this] { Crash(); }},
        {"crash after the prize",
         [this] {
             Pass(4);
             Crash();
         }},
    };
    for (const auto& [name, interrupt] : interruptions) {
        SCOPED_TRACE(name);
        const int before = Coins();
        Rig(5);
        app.Click("Spin Button");
        Pass(1);
        // Without a wheel in motion the interruption would prove nothing.
        ASSERT_TRUE(IsTurning());
        interrupt();
        EXPECT_EQ(Coins(), before + 500);

        // Only the scene change ends in the other scene; the relaunches are back already.
        if (Stage::SceneName() != "Test") GoTo("Test");
        OpenWheel();
        EXPECT_EQ(Status(), "23:59 0/3 Watch Ad");
        app.StepBy(24 * 3600);
        // A second spin, worth 50, checks that nothing of the interrupted one is left over: 500
        // and 50 make 550.
        Rig(0);
        SpinToTheEnd();
        EXPECT_EQ(SectorUnderPointer().Name(), "50 Coins");
        Crash();
        EXPECT_EQ(Coins(), before + 550);
        app.StepBy(24 * 3600);
        OpenWheel();
    }
    EXPECT_EQ(app.Problems(), "");
}

// The count survives the crash, and the third ad starts the spin by itself with no further click.
// Five hours had gone from the wait, yet it reads 23:59 afterwards, so a spin earned by ads starts
// the day anew as well.
TEST_F(Wheel, ThreeAdsEarnASpin) {
    SpinToTheEnd();
    WatchAd(Part("Spin Button"));
    EXPECT_EQ(Shown("Result"), "Watch 2 more ads!");
    Crash();
    OpenWheel();
    WatchAd(Part("Spin Button"));
    EXPECT_EQ(Shown("Result"), "Watch 1 more ad!");
    EXPECT_EQ(Status(), "23:59 2/3 Watch Ad");

    app.StepBy(5 * 3600);
    WatchAd(Part("Spin Button"));
    EXPECT_TRUE(IsTurning());
    Pass(10);
    EXPECT_EQ(Status(), "23:59 0/3 Watch Ad");
    EXPECT_EQ(app.Logged("[Spin] REWARD"), 2);
}

// The third reward comes when there is no wheel to turn, so the full set is stored instead. A day
// later the free spin is used first and leaves the set at 3/3; the next press uses the set up.
// Three ads and three rewards in all.
TEST_F(Wheel, ASetCompletedAfterTheWheelIsGoneIsKeptEvenPastTheFreeSpin) {
    SpinToTheEnd();
    WatchAd(Part("Spin Button"));
    WatchAd(Part("Spin Button"));
    WatchAd(Part("Spin Button"), [this] { GoTo("Elsewhere"); });
    Crash();
    OpenWheel();
    EXPECT_EQ(Status(), "23:59 3/3 Spin!");

    app.StepBy(24 * 3600);
    SpinToTheEnd();
    EXPECT_EQ(Status(), "23:59 3/3 Spin!");
    SpinToTheEnd();
    EXPECT_EQ(Status(), "23:59 0/3 Watch Ad");
    EXPECT_EQ(app.Logged("[Spin] REWARD"), 3);
    EXPECT_EQ(app.ads.rewarded.shown, 3);
}

TEST_F(Wheel, TheFreeSpinFallsDueAfterADayAndDropsAnUnfinishedSet) {
    // The local clock runs nine hours ahead, but the stored time is in UTC.
    app.clock.localOffset = 9h;
    app.clock.utc = ParseIsoTime("2031-04-05T06:07:08Z")->time;
    SpinToTheEnd();
    EXPECT_TRUE(Prefs::GetString("LastSpinDate").starts_with("2031-04-05T06:07:08."));
    WatchAd(Part("Spin Button"));
    // Midnight has passed by now, both in UTC and locally, and the spin is still not free: a full
    // 24 hours count. The hour has a single digit here, so the five characters take in the second
    // colon.
    app.StepBy(23 * 3600);
    EXPECT_EQ(Status(), "0:59: 1/3 Watch Ad");
    app.StepBy(3600);
    EXPECT_EQ(Status(), "Free! Free! Spin!");
    // The one ad watched is dropped when the free spin falls due, in the store too.
    EXPECT_EQ(app.Committed("SpinAdsWatched"), PrefValue(0));

    // A date that cannot be read counts as no spin at all.
    Prefs::SetString("LastSpinDate", "the day before tomorrow");
    EXPECT_TRUE(Manager().CanSpinFree());
}

// Whatever put them there, a refill clock and a last spin ahead of now count from now, and the store keeps that.
TEST_F(Wheel, TimesAheadOfTheClockCountFromNow) {
    // The store is edited between the quit and the launch, so the managers meet the changed times
    // while they load.
    const auto relaunch = [this](const std::function<void()>& edit) {
        app.Quit();
        app.EditStore(edit);
        Launch();
        OpenWheel();
    };
    const std::pair<std::string_view, std::function<void()>> aheads[] = {
        {"clock put back while running", [this] { app.clock.utc = app.clock.utc - 3h; }},
        {"clock put back, then a restart",
         [&] {
             app.clock.utc = app.clock.utc - 3h;
             relaunch([] {});
         }},
        {"stored far ahead",
         [&] {
             relaunch([] {
                 SecureSave::SetString(LivesManager::LAST_LIFE_KEY, "9999-12-31T23:59:59.9999999Z");
                 Prefs::SetString(DailySpinManager::LAST_SPIN_KEY, "2100-01-01T00:00:00.0000000Z");
             });
         }},
    };
    for (const auto& [name, putAhead] : aheads) {
        SCOPED_TRACE(name);
        SpendDownTo(3);
        SpinToTheEnd();
        putAhead();
        // Gives the running wheel and lives some frames to notice the change, as two of the cases
        // come with a new launch and one does not.
        Pass(1);
        EXPECT_EQ(Status(), "23:59 0/3 Watch Ad");
        EXPECT_LE(Lives().TimeUntilNextLife(), 1min);

        // The crash shows that the corrected times were saved. Had they only been held in memory,
        // the wait would start over here, or last for years.
        Crash();
        OpenWheel();
        EXPECT_EQ(Status(), "23:59 0/3 Watch Ad");
        // With the seconds already gone, a little over a minute has passed since the correction:
        // one life, from 3 to 4.
        Pass(60);
        EXPECT_EQ(Lives().Lives(), 4);
        app.StepBy(24 * 3600);
        EXPECT_EQ(Status(), "Free! Free! Spin!");
    }
    EXPECT_EQ(app.Problems(), "");
}

// Asking how long the wait is writes nothing; the wheel puts a stored time right as it loads, resumes and counts down.
TEST_F(Wheel, OnlyTheWheelItselfStoresALastSpinAheadOfTheClockAsMadeNow) {
    constexpr std::string_view Ahead = "2100-01-01T00:00:00.0000000Z";
    const auto stored = [] { return Prefs::GetString(DailySpinManager::LAST_SPIN_KEY); };
    const auto putAhead = [] { Prefs::SetString(DailySpinManager::LAST_SPIN_KEY, Ahead); };
    // Holds for the whole first half, because nothing moves the clock until the step after the
    // restart.
    const std::string now = FormatIsoTime(app.clock.utc, true);

    putAhead();
    EXPECT_EQ(Manager().TimeUntilNextSpin(), 24h);
    EXPECT_FALSE(Manager().CanSpinFree());
    EXPECT_EQ(stored(), Ahead);

    app.Running().EnterBackground();
    app.Running().EnterForeground();
    EXPECT_EQ(stored(), now);

    putAhead();
    // Restart and not Launch, whose steps would move the clock on from `now`.
    app.Restart();
    EXPECT_EQ(stored(), now);
    app.Step();
    EXPECT_EQ(app.Committed(DailySpinManager::LAST_SPIN_KEY), PrefValue(now));

    OpenWheel();
    SpinToTheEnd();
    // This time the clock goes back under a running wheel, and a single frame of its countdown
    // must put the stored time right.
    app.clock.utc = app.clock.utc - 3h;
    app.Step();
    EXPECT_EQ(stored(), FormatIsoTime(app.clock.utc, true));
}

// The first scale is set by the call itself, so the text is never drawn at full size before it
// grows. The peak is looked for over 30 frames, and the end must be exactly 1.
TEST_F(Wheel, AResultGrowsFromAThirdAndOvershootsBeforeItSettles) {
    const Node& line = Part("Result");
    Manager().ShowResultText("You won 1 Pin!");
    EXPECT_EQ(line.LocalScale(), Vec2(0.3f));
    float largest = 0;
    for (int frame = 0; frame < 30; ++frame) {
        app.Step();
        largest = std::max(largest, line.LocalScale().x);
    }
    EXPECT_NEAR(largest, 1.1f, 0.01f);
    EXPECT_EQ(line.LocalScale(), Vec2(1));
}

// No sectors would mean a division by zero, and no rewards nothing to pick. Either way the press
// must be refused before the free spin is taken, so the spin is still there at the end.
TEST_F(Wheel, WithoutRewardsOrSectorsAPressUsesNothingUp) {
    Manager().sectorCount = 0;
    app.Click("Spin Button");
    Manager().sectorCount = 8;
    Manager().rewards.clear();
    app.Click("Spin Button");
    EXPECT_EQ(app.Logged("cannot spin"), 2);
    EXPECT_TRUE(Manager().CanSpinFree() && IsUsable("Spin Button") && !IsTurning());
}

// Child 2 is the one under the pointer at angle 0. With 8 sectors, an angle near 135 is 3 sectors
// on, and 3 + 2 gives child 5. Rounding accepts any angle closer to the winner's middle than to a
// neighbour's, and 600 draws reach each of 60 sectors ten times.
TEST_F(Wheel, ItStopsInsideTheWinnerWhateverTheSectorCount) {
    Manager().childIndexAtZero = 2;
    for (const int count : {3, 8, 12, 13, 60}) {
        Manager().sectorCount = count;
        for (int draw = 0; draw < 600; ++draw) {
            const float sectors = Manager().GetAngleToLandChild(draw % count) / 360 * static_cast<float>(count);
            ASSERT_EQ((RoundToInt(sectors) + 2) % count, draw % count) << count << " sectors";
        }
    }
}

// The weights add up to 40, so 4000 draws should give 1000, 1000, 0 and 2000. The margin of 100 is
// more than three standard deviations, so chance rarely breaks it. An index out of range makes
// `at` throw.
TEST_F(Wheel, WinnersFollowTheirWeights) {
    Manager().rewards = {{.weight = 10}, {.weight = 10}, {.weight = 0}, {.weight = 20}};
    std::array<int, 4> wins{};
    for (int draw = 0; draw < 4000; ++draw) ++wins.at(static_cast<std::size_t>(Manager().PickWinnerByWeight()));
    EXPECT_NEAR(wins[0], 1000, 100);
    EXPECT_EQ(wins[2], 0);
    EXPECT_NEAR(wins[3], 2000, 100);
}

// Four whole turns and the way forward to the target: from 350 to 10 it is 20 + 1440, from 10
// nothing + 1440, and from 20 it is 350 + 1440, since the disc never turns back.
TEST_F(Wheel, TheDiscTurnsForwardByWholeTurnsPlusTheRest) {
    Node& disc = Part("Wheel/Disc");
    auto& wheel = *disc.Get<SpinWheel>();
    for (const auto& [from, turn] : {std::pair{350.0f, 1460.0f}, {10, 1440}, {20, 1790}}) {
        disc.SetRotation(from);
        wheel.SpinToAngle(10);
        // A second call during a spin is ignored, so the disc still ends at 10.
        wheel.SpinToAngle(200);
        float turned = 0;
        int frames = 0;
        // The limit ends the loop if the wheel should never stop.
        for (; wheel.IsSpinning() && frames < 300; ++frames) {
            // The remainder brings a step across the full circle back to its true size: from 358
            // to 2 is -356, which becomes 4. It holds as long as a frame turns the disc by less
            // than 180 degrees.
            const float before = disc.Rotation();
            app.Step();
            turned += std::remainder(disc.Rotation() - before, 360.0f);
        }
        EXPECT_NEAR(turned, turn, 0.1);
        EXPECT_NEAR(frames, 240, 2);
        EXPECT_EQ(disc.Rotation(), 10);
    }
}

} // namespace
} // namespace Velloran::Fizzlark
