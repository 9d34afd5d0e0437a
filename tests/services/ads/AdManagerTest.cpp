/*
 * Checks the ad broker from the game's side: which callbacks run, in what order, and whether sound
 * and input come back after an ad. The tests ask for ads through the broker while a scripted
 * service, or the house ads, plays the other end. Callbacks add words to one shared string, which
 * reading empties, so an expectation covers what happened since the last reading. The service's
 * outcome is set before the request, and frames are then stepped, because its answer reaches the
 * game on a later frame.
 */
#include <functional>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Ui.h"
#include "platform/HouseAdService.h"
#include "platform/HouseAdViews.h"
#include "scenes/panels/Notice.h"
#include "services/ads/AdManager.h"
#include "services/audio/AudioManager.h"
#include "support/TestApp.h"

namespace Velloran::Fizzlark {
namespace {

using Outcome = ScriptedAds::Outcome;
using Platform::HouseAdService;
using Platform::HousePosterView;

/// The broker and the music, over a button that fills the screen.
class Ads : public testing::Test {
protected:
    void Launch(bool testMode = false) {
        // Captures the flag by value, because the scenes keep this function and run it again when
        // a test changes scene, long after Launch has returned.
        const auto build = [this, testMode](Node& root) {
            root.AddChild("Audio").Add<AudioManager>().bgmClip = LoadAudioClip("music");
            auto& ads = root.AddChild("Ads").Add<AdManager>();
            ads.orrinTestMode = testMode;
            // Three requests in a row after a launch make the third one due, which the tests rely
            // on.
            ads.interstitialInterval = 3;
            ads.noticePrefab = NoticeTemplate();
            Node& play = root.AddChild("Canvas").Add<Canvas>().GetNode().AddChild("Play");
            play.Add<Image>().GetRect().Stretch();
            play.Add<Button>().Bind(app, Note("play"));
        };
        app.game.scenes = {{"MainMenu", build}, {"Gameplay", build}};
        app.Launch();
        app.Step();
    }

    // Looked up afresh on each call, since some tests launch more than once and a kept reference
    // could belong to an earlier game.
    static AdManager& Broker() { return *AdManager::Instance(); }
    static bool MusicPlays() { return AudioManager::Instance()->bgmSource->IsPlaying(); }

    // The action owns a copy of the word, as it may run frames later. Words are joined by spaces
    // in the order in which they run, so a reward followed by a close reads "reward closed".
    AdManager::Action Note(const std::string& word) {
        return [this, word] { notes += notes.empty() ? word : " " + word; };
    }
    /// What was noted since the last time of asking.
    std::string Heard() { return std::exchange(notes, {}); }

    void AskRewarded() { Broker().ShowRewarded(Note("reward"), Note("closed")); }
    void AskInterstitial(int times = 1) {
        for (int i = 0; i < times; ++i) Broker().ShowInterstitialIfDue(Note("on"));
    }
    void GoTo(std::string_view scene) {
        Stage::LoadScene(scene);
        app.Step();
    }

    // Declared before the app and so destroyed after it: an action that runs while the app is torn
    // down still has a string to write to.
    std::string notes;
    TestApp app;
};

TEST_F(Ads, FailedLoadsAreRetriedOnRealTimeFiveTimes) {
    app.ads.failLoads = true;
    Launch();
    // With the game's time standing still, the retries below can come from real time alone.
    Time::SetScale(0);
    int loads = 1;
    for (const int delay : {2, 4, 8, 16, 32}) {
        app.StepBy(delay - 0.1);
        EXPECT_EQ(app.ads.rewarded.loads, loads) << delay;
        app.StepBy(0.11);
        EXPECT_EQ(app.ads.rewarded.loads, ++loads) << delay;
        // A frame in which no time passes lets the new failure be handled before the next delay is
        // measured.
        app.StepBy(0);
    }
    app.StepBy(1000);
    // The load at launch and five retries make six, and even a long wait brings no seventh.
    EXPECT_EQ(app.ads.rewarded.loads, 6);
    EXPECT_EQ(app.Logged("[AdManager] Interstitial failed to load: no fill"), 6);
    EXPECT_EQ(app.Logged("[AdManager] Retrying rewarded in 32s (attempt 5)"), 1);

    // A request brings a new load, whose success starts the schedule afresh.
    app.ads.failLoads = false;
    AskRewarded();
    app.Step();
    app.ads.failLoads = true;
    AskRewarded();
    app.Step(4);
    // The first "closed" answers the request that found no ad; "reward closed" comes from the ad
    // which that request caused to load.
    EXPECT_EQ(Heard(), "closed reward closed");
    EXPECT_EQ(app.Logged("[AdManager] Retrying rewarded in 2s (attempt 1)"), 2);
}

// Work that throws is logged and does not hold up what follows, and an empty function passes
// without a report. Nested work joins the end of the queue but still runs in the same frame, hence
// "next nested".
TEST_F(Ads, OneFrameDrainsTheQueueWhateverItsWorkDoes) {
    Launch();
    Broker().RunOnMainThread([] { throw std::runtime_error("boom"); });
    Broker().RunOnMainThread({});
    Broker().RunOnMainThread([this] { Broker().RunOnMainThread(Note("nested")); });
    Broker().RunOnMainThread(Note("next"));
    app.Step();
    EXPECT_EQ(Heard(), "next nested");
    EXPECT_EQ(app.Problems(), "[AdManager] Exception in main thread dispatcher: std::runtime_error: boom\n");
}

TEST_F(Ads, EveryThirdRequestShowsAnInterstitialOrStaysDue) {
    app.ads.failLoads = true;
    Launch();
    app.ads.failLoads = false;
    // The third request is due but finds nothing loaded, so the game goes on at once and the ad
    // stays due for the next request.
    AskInterstitial(3);
    EXPECT_EQ(Heard(), "on on on");
    EXPECT_EQ(app.Logged("Interstitial not ready yet"), 1);
    app.Step();

    for (const Outcome outcome : {Outcome::FailToPresent, Outcome::CloseEarly}) {
        app.ads.outcome = outcome;
        AskInterstitial();
        EXPECT_EQ(Heard(), "");
        app.Step(3);
        // The count starts again even after an ad that failed to present. Of the three words, one
        // belongs to the ad and two to these requests, which are not yet due; the next pass makes
        // the third.
        AskInterstitial(2);
        EXPECT_EQ(Heard(), "on on on");
    }
    EXPECT_EQ(app.ads.interstitials.shown, 1);
    EXPECT_EQ(app.Logged("[AdManager] Interstitial failed to present: no screen"), 1);
}

TEST_F(Ads, ARewardedAdReportsWhatHappenedAndGivesTheGameBack) {
    Launch();
    for (const auto& [outcome, expected] : {std::pair{Outcome::CloseEarly, "closed"},
                                            {Outcome::RewardThenClose, "reward closed"},
                                            {Outcome::FailToPresent, "closed"},
                                            {Outcome::CloseThenReward, "closed reward"}}) {
        app.ads.outcome = outcome;
        AskRewarded();
        EXPECT_EQ(Heard(), "");
        app.Step();
        // Music falls silent under an ad that shows, but is heard after one frame if the ad could
        // not be presented.
        EXPECT_EQ(MusicPlays(), outcome == Outcome::FailToPresent);
        app.Step(5);
        EXPECT_EQ(Heard(), expected);
        EXPECT_TRUE(MusicPlays());
        app.Click("Play");
        EXPECT_EQ(Heard(), "play");
    }
}

// The first request's callbacks never run. The close goes to the second request, and its late
// reward asks for another ad from inside the callback, which adds "closed reward".
TEST_F(Ads, ALaterRequestTakesOverTheShowingAdAndARewardMayAskForTheNext) {
    Launch();
    app.ads.outcome = Outcome::CloseThenReward;
    Broker().ShowRewarded(Note("dropped"), Note("dropped"));
    Broker().ShowRewarded([this] { AskRewarded(); }, Note("second"));
    app.Step(10);
    EXPECT_EQ(Heard(), "second closed reward");
    EXPECT_EQ(app.ads.rewarded.shown, 2);
}

TEST_F(Ads, TestModeAndAMissingServiceRefuseWithTheNotice) {
    for (const bool testMode : {true, false}) {
        app.settings.scene = "Gameplay";
        app.devices.ads = testMode ? &app.ads : nullptr;
        Launch(testMode);
        AskInterstitial(3);
        AskRewarded();
        EXPECT_EQ(Heard(), "on on on closed");
        EXPECT_FALSE(app.ads.bannerVisible);

        // The notice waits for the game's own time, which stands still while it is paused.
        Time::SetScale(0);
        app.Run(10);
        Time::SetScale(1);
        // Together with the 0.2 seconds after the tap this makes 3.1, so the notice must last
        // between 2.9 and 3.1 seconds of game time.
        app.Run(2.9);
        const Ref<Node> toast = Stage::FindNode("NoInternetToast");
        ASSERT_TRUE(toast);
        EXPECT_EQ(toast->GetInTree<Label>()->Text(), "Internet Unstable");
        const Rect area = toast->Get<UiRect>()->ScreenRect();
        EXPECT_LT(Distance(area.min, {54, 96}) + Distance(area.size, {432, 144}), 0.1f);
        // The notice must let presses through: this tap on its middle has to reach the button
        // beneath.
        app.Tap(area.Center());
        app.Run(0.2);
        EXPECT_FALSE(toast);
        EXPECT_EQ(Heard(), "play");
        app.Quit();
    }
}

TEST_F(Ads, RewardedAdsAskedForOneAfterAnotherAllShowAndOnlyAFailureBringsTheNotice) {
    const auto noticeShown = [] { return Stage::FindNode("NoInternetToast") != nullptr; };
    app.ads.failLoads = true;
    Launch();
    AskRewarded();
    EXPECT_EQ(Heard(), "closed");
    EXPECT_TRUE(noticeShown());
    app.Quit();

    // As the wheel's button asks for its three: each time on the frame after the last ad has closed. An ad closed as
    // soon as it shows leaves the next one as ready.
    struct Watch {
        double seconds;
        const char* heard;
    };
    constexpr double Full = HousePosterView::RewardSeconds + 0.1;
    app.UseHouseAds();
    Launch();
    app.Run(HouseAdService::LoadSeconds + 0.1);
    int ad = 0;
    for (const auto& [seconds, heard] : {Watch{Full, "reward closed"},
                                         {Full, "reward closed"},
                                         {Full, "reward closed"},
                                         {0, "closed"},
                                         {Full, "reward closed"}}) {
        SCOPED_TRACE(++ad);
        AskRewarded();
        // The notice lasts only a few seconds: it is looked for while it would still be up.
        EXPECT_FALSE(noticeShown());
        app.Run(seconds);
        app.Click("HouseAdClose");
        app.Step();
        EXPECT_EQ(Heard(), heard);
    }
    // The one entry comes from the first launch, where loading failed; none of the five house ads
    // may add another.
    EXPECT_EQ(app.Logged("[AdManager] Rewarded Ad not ready!"), 1);
}

class HouseAds : public Ads {
protected:
    // The insets and the service must be in place before the launch. The wait afterwards lets the
    // first ads finish loading, so tests can ask for one straight away.
    void SetUp() override {
        app.settings.safeInsets = {44, 20};
        app.UseHouseAds();
        Launch();
        app.Run(HouseAdService::LoadSeconds + 0.1);
    }

    static bool AdIsUp() { return Stage::FindNode("HouseAd") != nullptr; }
    void CloseAd() {
        app.Click("HouseAdClose");
        app.Step();
    }
};

TEST_F(HouseAds, TheBannerSwallowsPressesAboveTheInsetInLevelsOnly) {
    const auto reachesGame = [this](float y) {
        // Close to the left edge, so the banner has to take presses there as well as in the
        // middle.
        app.Tap({3, y});
        return Heard() == "play";
    };
    EXPECT_TRUE(reachesGame(50));
    GoTo("Gameplay");
    // With a bottom inset of 20, a press at 19 passes below the banner, 21 and 84 are swallowed,
    // and 86 passes above it.
    EXPECT_TRUE(reachesGame(19));
    EXPECT_FALSE(reachesGame(21));
    EXPECT_FALSE(reachesGame(84));
    EXPECT_TRUE(reachesGame(86));
    GoTo("MainMenu");
    EXPECT_TRUE(reachesGame(50));
}

TEST_F(HouseAds, OnlyTimeOnScreenEarnsTheReward) {
    Time::SetScale(0);
    const std::pair<std::string_view, std::function<void()>> aways[] = {
        {"background",
         [this] {
             app.Running().EnterBackground();
             app.StepBy(60);
             app.Running().EnterForeground();
         }},
        {"the machine asleep", [this] { app.StepBy(60); }},
    };
    for (const auto& [name, goAway] : aways) {
        SCOPED_TRACE(name);
        AskRewarded();
        // Stops 0.3 seconds short of the reward. If the minute away counted, the close would bring
        // "reward closed".
        app.Run(HousePosterView::RewardSeconds - 0.3);
        goAway();
        app.Step();
        CloseAd();
        EXPECT_EQ(Heard(), "closed");
    }

    AskRewarded();
    app.Run(HousePosterView::RewardSeconds + 0.1);
    CloseAd();
    EXPECT_EQ(Heard(), "reward closed");
}

TEST_F(HouseAds, NothingReachesTheGameUntilTheBrokerHasHeardOfTheClose) {
    AskInterstitial(3);
    app.Tap({270, 480});
    app.PressKey(Key::Backquote);
    EXPECT_FALSE(Input::KeyDown(Key::Backquote));
    ASSERT_TRUE(AdIsUp());

    // With the broker switched off, word of the close is as late as a busy thread could make it.
    Broker().SetEnabled(false);
    app.PressKey(Key::Escape);
    EXPECT_FALSE(AdIsUp());
    app.Tap({270, 480});
    app.PressKey(Key::Escape);
    EXPECT_FALSE(Input::KeyDown(Key::Escape));
    EXPECT_EQ(Heard(), "on on");

    Broker().SetEnabled(true);
    // This tap's frames let the broker hear of the close, which yields "on", yet the tap itself is
    // still swallowed: no "play" is noted until the click that follows.
    app.Tap({270, 480});
    EXPECT_EQ(Heard(), "on");
    app.Click("Play");
    EXPECT_EQ(Heard(), "play");
}

// The refused request gets its "closed" at once, but must not release the input or restart the
// music, which still belong to the interstitial until that closes.
TEST_F(HouseAds, AnAdAskedForOverAnotherFailsAndLeavesTheFirstInCharge) {
    AskInterstitial(3);
    AskRewarded();
    app.Step(2);
    EXPECT_EQ(Heard(), "on on closed");
    EXPECT_TRUE(Input::IsCaptured());
    EXPECT_FALSE(MusicPlays());
    CloseAd();
    EXPECT_EQ(Heard(), "on");
}

} // namespace
} // namespace Velloran::Fizzlark
