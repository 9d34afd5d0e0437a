#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/AdService.h"
#include "engine/core/SingleInstance.h"
#include "services/ads/MainThreadQueue.h"

namespace Velloran::Fizzlark {

/// The one component that talks to the ad service. It keeps an ad of each kind loaded and brings the service's
/// callbacks to the main thread. From asking for a full-screen ad until hearing that it is over, it keeps all input
/// from the game. Without an ad service no load ever finishes.
class AdManager : public SingleInstance<AdManager> {
public:
    using Action = std::function<void()>;

    static constexpr int MAX_RETRY_ATTEMPTS = 5;

    /// An interstitial is due on every so-manyth request.
    int interstitialInterval = 1;
    std::string bannerId = "fizzlark/banner";
    std::string interstitialId = "fizzlark/interstitial";
    std::string rewardedId = "fizzlark/rewarded";
    /// No banner, no interstitial, and every rewarded request refused.
    bool orrinTestMode = true;
    /// What says "Internet Unstable" when no rewarded ad can be shown: a band with a label somewhere in it. Without
    /// one nothing is said.
    Template noticePrefab;

    /// Runs `onClosed` once: when the ad is over, or at once when none is due or ready.
    void ShowInterstitialIfDue(Action onClosed);
    /// Runs `onComplete` if the reward is earned, and `onClosedOrFailed` in any case: at once when no ad can be shown.
    /// The two come in either order, and maybe after the caller is gone, so they must not hold it by a plain pointer.
    void ShowRewarded(Action onComplete, Action onClosedOrFailed = {});
    void ShowBanner();
    void HideBanner();

    void LoadInterstitialAd() { Load(AdFormat::Interstitial); }
    void LoadRewardedAd() { Load(AdFormat::Rewarded); }
    void LoadBannerAd();

    /// Safe on any thread.
    void RunOnMainThread(Action action) { mainThreadActions->Push(std::move(action)); }

private:
    struct Slot;

    void OnCreate() override { ClaimInstance(Lifetime::Run); }
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    /// A callback for the ad service, which does nothing on that one's thread but queue `work` with its arguments.
    template <class Work>
    auto Queued(Work work) const;
    Slot SlotOf(AdFormat format);

    void Load(AdFormat format);
    void OnLoadResult(AdFormat format, const AdLoadResult& result);
    Routine RetryLoadAfterDelay(float delay, Action loadAction);

    bool IsReady(AdFormat format);
    void Show(AdFormat format, Action onClosed);
    void OnAdOpened(AdFormat format);
    void OnRewardEarned();
    void OnAdFailed(AdFormat format, const std::string& error);
    void OnAdOver(AdFormat format);

    void OnSceneLoaded(const std::string& sceneName);
    void ShowNoInternetMessage() const;

    std::unique_ptr<BannerAd> bannerView;
    std::shared_ptr<FullScreenAd> interstitialAd;
    std::shared_ptr<FullScreenAd> rewardedAd;
    /// Counts requests for an interstitial.
    int levelsSinceLastAd = 0;
    Action onRewardedComplete;
    Action onRewardedClosed;
    Action onInterstitialClosedCallback;
    /// Shared with the service's callbacks, which can outlive this component.
    const std::shared_ptr<MainThreadQueue> mainThreadActions = std::make_shared<MainThreadQueue>();
    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;
    bool interstitialShowing = false;
    bool rewardedShowing = false;
};

} // namespace Velloran::Fizzlark
