/*
 * Loads and shows interstitial, rewarded and banner ads through the attached AdService. Callbacks
 * given to the service are wrapped by Queued, which puts them on a queue that OnUpdate empties, so
 * the manager's state changes on the main thread. A full-screen ad goes round a cycle: Load asks
 * for it, OnLoadResult keeps it or schedules a retry, Show presents it, and OnAdOver frees the
 * input, loads the next one and runs the caller's callback. The two formats share this code
 * through SlotOf, while the banner just follows the scene.
 */
#include "services/ads/AdManager.h"

#include "engine/core/Devices.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Stage.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRect.h"
#include "services/audio/AudioManager.h"
#include "shell/menus/SceneNames.h"

namespace Velloran::Fizzlark {
namespace {

constexpr std::string_view BannerScene = SceneNames::Gameplay;

constexpr std::string_view NoticeWords = "Internet Unstable";
constexpr float NoticeSeconds = 3;
/// The middle of the canvas's width, low on its height.
constexpr Vec2 NoticeAnchorMin{0.1f, 0.1f};
constexpr Vec2 NoticeAnchorMax{0.9f, 0.25f};

/// What the log calls a kind of ad in each of its lines.
struct LogNames {
    std::string_view loadFailed;
    std::string_view retrying;
    std::string_view opened;
    std::string_view presentFailed;
};

constexpr LogNames InterstitialNames{"Interstitial", "interstitial", "Interstitial ad", "Interstitial"};
constexpr LogNames RewardedNames{"Rewarded Ad", "rewarded", "Rewarded ad", "Rewarded ad"};

void RunIfSet(const AdManager::Action& action) {
    if (action) action();
}

} // namespace

/// The fields of one kind of full-screen ad.
struct AdManager::Slot {
    const std::string& unitId;
    std::shared_ptr<FullScreenAd>& ad;
    int& retryAttempt;
    bool& showing;
    Action& onClosed;
    const LogNames& names;
};

// The slot's members are references, so writing through a const Slot changes the manager's own
// fields: `slot.ad.reset()` on a rewarded slot empties `rewardedAd`.
AdManager::Slot AdManager::SlotOf(AdFormat format) {
    if (format == AdFormat::Rewarded) {
        return {rewardedId, rewardedAd, rewardedRetryAttempt, rewardedShowing, onRewardedClosed, RewardedNames};
    }
    return {
        interstitialId,   interstitialAd, interstitialRetryAttempt, interstitialShowing, onInterstitialClosedCallback,
        InterstitialNames};
}

// `work` may hold `this`, as nobody else takes it from the queue.
template <class Work>
auto AdManager::Queued(Work work) const {
    // The wrapper holds the queue itself and not the manager's field, so calling it reads nothing
    // of the manager. The arguments are copied into the queued work, because the service's
    // references may be gone by the time it runs.
    return [queue = mainThreadActions, work](const auto&... args) { queue->Push([work, args...] { work(args...); }); };
}

void AdManager::OnStart() {
    Stage::SceneLoaded().Attach(*this, &AdManager::OnSceneLoaded);
    AdService* service = Hardware::Attached().ads;
    if (!service) return;
    service->Initialize(Queued([this] {
        Log::Info("[AdManager] SDK Initialized! Loading ads...");
        LoadInterstitialAd();
        LoadRewardedAd();
        LoadBannerAd();
    }));
}

void AdManager::OnUpdate() {
    // An empty action ends the loop. Work queued by an action that runs here can still be reached
    // in the same update.
    while (const Action action = mainThreadActions->Pop()) {
        // Caught for one action at a time, so a reward callback that throws does not hold back the
        // close queued behind it.
        try {
            action();
        } catch (...) {
            Log::Error("[AdManager] Exception in main thread dispatcher: {}", Log::DescribeCurrentException());
        }
    }
}

void AdManager::OnDestroy() {
    // Waiting work may hold `this`, and the service may still hold wrappers that push to this
    // queue, so it is closed as the manager goes.
    mainThreadActions->Close();
    bannerView.reset();
}

// ---- Loading

void AdManager::Load(AdFormat format) {
    const Slot slot = SlotOf(format);
    // The old ad goes before the new one is asked for, so between the two IsReady is false.
    // Without a service the slot stays empty.
    slot.ad.reset();
    if (AdService* service = Hardware::Attached().ads) {
        service->Load(format, slot.unitId,
                      Queued([this, format](const AdLoadResult& result) { OnLoadResult(format, result); }));
    }
}

void AdManager::OnLoadResult(AdFormat format, const AdLoadResult& result) {
    const Slot slot = SlotOf(format);
    if (result.ad && result.error.empty()) {
        slot.ad = result.ad;
        slot.retryAttempt = 0;
        return;
    }
    Log::Error("[AdManager] {} failed to load: {}", slot.names.loadFailed, result.error);
    // Waits double: 2 s after the first failure, 4 s after the second, 8 s after the third, as far
    // as the limit allows. Past the limit no timer is set, and as only a successful load clears
    // the count, a later failed load sets none either.
    if (++slot.retryAttempt > MAX_RETRY_ATTEMPTS) return;
    const int delay = 1 << slot.retryAttempt;
    Log::Info("[AdManager] Retrying {} in {}s (attempt {})", slot.names.retrying, delay, slot.retryAttempt);
    Run(RetryLoadAfterDelay(static_cast<float>(delay), [this, format] { Load(format); }));
}

// Both parameters are taken by value, so the coroutine keeps its own copies after the caller has
// returned.
Routine AdManager::RetryLoadAfterDelay(float delay, Action loadAction) {
    co_await WaitRealtime(delay);
    RunIfSet(loadAction);
}

// ---- Full-screen ads

void AdManager::ShowInterstitialIfDue(Action onClosed) {
    // When no ad is shown, `onClosed` runs before this returns, so a change of level is not held
    // up. With an interval of 3, the first two calls go straight on and the third asks for an ad.
    // If none is ready the count is kept, and the next call tries again.
    if (orrinTestMode) {
        Log::Info("[AdManager] Orrin Test Mode active! Skipping Interstitial.");
    } else if (interstitialShowing || ++levelsSinceLastAd >= interstitialInterval) {
        if (IsReady(AdFormat::Interstitial)) {
            Log::Info("[AdManager] Showing Interstitial Ad before transition.");
            Show(AdFormat::Interstitial, std::move(onClosed));
            levelsSinceLastAd = 0;
            return;
        }
        Log::Warning("[AdManager] Interstitial not ready yet. Skipping.");
        LoadInterstitialAd();
    }
    RunIfSet(onClosed);
}

// `onComplete` runs just when the service reports a reward. `onClosedOrFailed` runs after a
// watched ad too, so it does not mean that the reward was missed.
void AdManager::ShowRewarded(Action onComplete, Action onClosedOrFailed) {
    if (orrinTestMode) {
        Log::Info(
            "[AdManager] Orrin Test Mode active! Ads are disabled, so we are denying the free reward per user "
            "request.");
        ShowNoInternetMessage();
        RunIfSet(onClosedOrFailed);
    } else if (IsReady(AdFormat::Rewarded)) {
        onRewardedComplete = std::move(onComplete);
        Show(AdFormat::Rewarded, std::move(onClosedOrFailed));
    } else {
        Log::Warning("[AdManager] Rewarded Ad not ready! User is likely offline.");
        ShowNoInternetMessage();
        RunIfSet(onClosedOrFailed);
        LoadRewardedAd();
    }
}

// A request made while an ad of its kind is showing takes that ad over.
bool AdManager::IsReady(AdFormat format) {
    const Slot slot = SlotOf(format);
    return slot.showing || (slot.ad && slot.ad->CanShow());
}

// Call it only after IsReady has said yes, since `slot.ad` is used without a check. If an ad of
// this kind is already up, the new callback replaces the earlier one, which then does not run.
void AdManager::Show(AdFormat format, Action onClosed) {
    const Slot slot = SlotOf(format);
    slot.onClosed = std::move(onClosed);
    if (slot.showing) return;
    slot.ad->Show({
        .opened = Queued([this, format] { OnAdOpened(format); }),
        .rewarded = Queued([this] { OnRewardEarned(); }),
        .closed = Queued([this, format] { OnAdOver(format); }),
        .failedToPresent = Queued([this, format](const std::string& error) { OnAdFailed(format, error); }),
    });
    // Set here and not in OnAdOpened, which comes through the queue in a later update; a request
    // made in between would present the ad twice.
    slot.showing = true;
    // Held here and not by the service: word of the close takes a while to arrive, and a tap let through before it
    // would press the same button again.
    Input::Capture(*this);
}

void AdManager::OnAdOpened(AdFormat format) {
    Log::Info("[AdManager] {} opened. Pausing audio.", SlotOf(format).names.opened);
    if (auto* audio = AudioManager::Instance()) audio->PauseBGM();
}

void AdManager::OnRewardEarned() {
    Log::Info("[AdManager] Player watched the ad! Granting reward.");
    // Emptied before it runs, so a second report for the same ad pays nothing.
    RunIfSet(std::exchange(onRewardedComplete, {}));
}

void AdManager::OnAdFailed(AdFormat format, const std::string& error) {
    Log::Error("[AdManager] {} failed to present: {}", SlotOf(format).names.presentFailed, error);
    // A failure ends like a close, so the caller still gets its callback and the input is
    // released.
    OnAdOver(format);
}

void AdManager::OnAdOver(AdFormat format) {
    const Slot slot = SlotOf(format);
    slot.showing = false;
    // Input and music stay held while an ad of the other kind is still up.
    if (!interstitialShowing && !rewardedShowing) {
        Input::Release();
        if (auto* audio = AudioManager::Instance()) audio->UnpauseBGM();
    }
    Load(format);
    // Comes last, with `showing` cleared and the field emptied, so the callback may ask for
    // another ad and the callback stored by that request is not wiped.
    RunIfSet(std::exchange(slot.onClosed, {}));
}

// It stays for as long as the game is paused, on scaled time.
void AdManager::ShowNoInternetMessage() const {
    auto* canvas = Stage::Find<Canvas>();
    if (!canvas || !noticePrefab) return;
    Node& toast = canvas->GetNode().Instantiate(noticePrefab);
    toast.SetName("NoInternetToast");
    auto& area = toast.GetOrAdd<UiRect>();
    // With no size offset the notice fills its anchors: on a canvas of 1000 by 2000 it is 800 by
    // 300, starting 200 from the bottom.
    area.SetAnchors(NoticeAnchorMin, NoticeAnchorMax);
    area.SetSizeOffset({0, 0});
    if (auto* words = toast.GetInTree<Label>()) words->SetText(NoticeWords);
    toast.DestroyAfter(NoticeSeconds);
}

// ---- The banner

void AdManager::LoadBannerAd() {
    AdService* service = Hardware::Attached().ads;
    if (orrinTestMode || !service) return;
    bannerView.reset();
    bannerView = service->LoadBanner(bannerId);
    // The scene may have loaded before the banner existed, and OnSceneLoaded had nothing to hide
    // then.
    if (Stage::SceneName() != BannerScene) HideBanner();
}

// Does not look at the scene; the next scene load sets the visibility anew.
void AdManager::ShowBanner() {
    if (bannerView) bannerView->SetVisible(true);
}

void AdManager::HideBanner() {
    if (bannerView) bannerView->SetVisible(false);
}

void AdManager::OnSceneLoaded(const std::string& sceneName) {
    if (bannerView) bannerView->SetVisible(sceneName == BannerScene);
}

} // namespace Velloran::Fizzlark
