#pragma once

#include <deque>
#include <functional>

#include "engine/core/AdService.h"

namespace Velloran {

/// An ad service that does as a test says, on the test's own thread. Left alone, it has ads ready after the first
/// frame, and a shown ad opens, rewards and closes in the next three.
class ScriptedAds : public AdService {
public:
    enum class Outcome { RewardThenClose, CloseThenReward, CloseEarly, FailToPresent };

    /// How the ads shown from now on will go. An interstitial never rewards.
    Outcome outcome = Outcome::RewardThenClose;
    /// While set, an ad that has opened stays open.
    bool holdOpen = false;
    bool failLoads = false;

    struct Tally {
        int loads = 0;
        /// Those that opened.
        int shown = 0;
    };

    Tally interstitials;
    Tally rewarded;
    bool bannerVisible = false;

    /// Whether an ad has something left to report.
    bool IsShowing() const { return !reports.empty(); }

    void Initialize(std::function<void()> done) override;
    void Load(AdFormat format, const std::string& unitId, std::function<void(AdLoadResult)> done) override;
    std::unique_ptr<BannerAd> LoadBanner(const std::string& unitId) override;

    /// For the harness, before each frame: makes the next report.
    void Step();

private:
    class Ad;
    class Banner;

    struct Report {
        std::function<void()> send;
        bool canBeHeld = true;
    };

    Tally& TallyOf(AdFormat format) { return format == AdFormat::Rewarded ? rewarded : interstitials; }
    void Play(AdFormat format, const AdListener& listener);

    std::deque<Report> reports;
};

} // namespace Velloran
