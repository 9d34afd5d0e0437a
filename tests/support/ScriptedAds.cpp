/*
 * Acts out a shown ad as a queue of reports. Play lines up the ad's whole course at once, and each
 * Step sends the front report, so the listener hears at most one a frame. Initialize and Load, by
 * contrast, answer before they return.
 */
#include "support/ScriptedAds.h"

namespace Velloran {

// Can be shown once. It refers to its service, which must outlive it.
class ScriptedAds::Ad : public FullScreenAd {
public:
    Ad(ScriptedAds& owner, AdFormat adFormat) : service(owner), format(adFormat) {}

    bool CanShow() const override { return !used; }
    void Show(AdListener listener) override {
        used = true;
        service.Play(format, listener);
    }

private:
    ScriptedAds& service;
    AdFormat format;
    bool used = false;
};

class ScriptedAds::Banner : public BannerAd {
public:
    // The flag belongs to the service and follows this banner's life and visibility.
    explicit Banner(bool& flag) : shown(flag) { shown = true; }
    ~Banner() override { shown = false; }

    void SetVisible(bool visible) override { shown = visible; }

private:
    bool& shown;
};

void ScriptedAds::Initialize(std::function<void()> done) {
    // An ad that the last run left open went with it.
    reports.clear();
    done();
}

void ScriptedAds::Load(AdFormat format, const std::string& /*unitId*/, std::function<void(AdLoadResult)> done) {
    // Failed loads count too.
    ++TallyOf(format).loads;
    done(failLoads ? AdLoadResult{.error = "no fill"} : AdLoadResult{.ad = std::make_shared<Ad>(*this, format)});
}

std::unique_ptr<BannerAd> ScriptedAds::LoadBanner(const std::string& /*unitId*/) {
    return std::make_unique<Banner>(bannerVisible);
}

void ScriptedAds::Play(AdFormat format, const AdListener& listener) {
    if (outcome == Outcome::FailToPresent) {
        reports.push_back({.send = [listener] { listener.failedToPresent("no screen"); }, .canBeHeld = false});
        return;
    }
    // Holds a copy of the listener, since the report is sent after Play has returned.
    const auto open = [this, format, listener] {
        ++TallyOf(format).shown;
        listener.opened();
    };
    const bool pays = format == AdFormat::Rewarded;
    reports.push_back({.send = open, .canBeHeld = false});
    // An interstitial skips both reward lines and just opens and closes.
    if (pays && outcome == Outcome::RewardThenClose) reports.push_back({listener.rewarded});
    reports.push_back({listener.closed});
    if (pays && outcome == Outcome::CloseThenReward) reports.push_back({listener.rewarded});
}

void ScriptedAds::Step() {
    // Opening and failing cannot be held back, so holdOpen takes effect once the ad is open.
    if (reports.empty() || (holdOpen && reports.front().canBeHeld)) return;
    reports.front().send();
    reports.pop_front();
}

} // namespace Velloran
