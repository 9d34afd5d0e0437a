#include "platform/HouseAdService.h"

#include <utility>

#include "engine/core/Stage.h"
#include "platform/HouseAdViews.h"

namespace Velloran::Platform {
namespace {

Routine AfterLoading(std::function<void()> action) {
    co_await WaitRealtime(HouseAdService::LoadSeconds);
    action();
}

class Banner : public BannerAd {
public:
    explicit Banner(Node& node) : frame(node) {}
    ~Banner() override {
        if (frame) frame->Destroy();
    }

    void SetVisible(bool visible) override {
        if (frame) frame->SetActive(visible);
    }

private:
    Ref<Node> frame;
};

} // namespace

class HouseAdService::Ad : public FullScreenAd {
public:
    Ad(HouseAdService& owner, AdFormat adFormat) : service(owner), format(adFormat) {}

    bool CanShow() const override { return !used; }
    void Show(AdListener listener) override {
        used = true;
        service.Present(format, listener);
    }

private:
    HouseAdService& service;
    AdFormat format;
    bool used = false;
};

Component& HouseAdService::Host() {
    if (host) return *host;
    host = Stage::LongLivedRoot().AddChild("HouseAds").Add<Component>();
    // What was being loaded went with the last app. Those who waited for it hear of the next.
    interstitials.preparing = false;
    rewarded.preparing = false;
    return *host;
}

void HouseAdService::Initialize(std::function<void()> done) {
    callbacks.Post(std::move(done));
}

void HouseAdService::Load(AdFormat format, const std::string& /*unitId*/, std::function<void(AdLoadResult)> done) {
    Shelf& shelf = ShelfOf(format);
    if (shelf.ready) {
        done({.ad = std::exchange(shelf.ready, {})});
        return;
    }
    shelf.waiting.push_back(std::move(done));
    Prepare(format);
}

void HouseAdService::Prepare(AdFormat format) {
    Component& loader = Host();
    Shelf& shelf = ShelfOf(format);
    if (shelf.ready || shelf.preparing) return;
    shelf.preparing = true;
    loader.Run(AfterLoading([this, format] { OnPrepared(format); }));
}

// Each load that waited gets an ad of its own, as from a network; with none waiting, the ad stays for the next.
void HouseAdService::OnPrepared(AdFormat format) {
    Shelf& shelf = ShelfOf(format);
    shelf.preparing = false;
    if (shelf.waiting.empty()) {
        shelf.ready = std::make_shared<Ad>(*this, format);
        return;
    }
    for (LoadDone& done : std::exchange(shelf.waiting, {})) {
        callbacks.Post([done = std::move(done), ad = std::make_shared<Ad>(*this, format)] { done({.ad = ad}); });
    }
}

std::unique_ptr<BannerAd> HouseAdService::LoadBanner(const std::string& /*unitId*/) {
    Node& frame = Host().GetNode().AddChild("HouseBanner");
    Host().Run(AfterLoading([frame = Ref(frame)] {
        if (frame) frame->AddChild("HouseBannerView").Add<HouseBannerView>();
    }));
    return std::make_unique<Banner>(frame);
}

// The next of its kind is put on the shelf as this one goes up, so that it is there however soon this one closes.
void HouseAdService::Restock(AdFormat format) {
    Shelf& shelf = ShelfOf(format);
    if (!shelf.ready) shelf.ready = std::make_shared<Ad>(*this, format);
}

void HouseAdService::Present(AdFormat format, const AdListener& listener) {
    Restock(format);
    if (onScreen) {
        callbacks.Post([listener] { listener.failedToPresent("another ad is showing"); });
        return;
    }
    onScreen = Host().GetNode().AddChild("HouseAd");
    // The reward waits for the close, so that what it sets off, such as the wheel's spin, is not hidden by the ad.
    onScreen->Add<HousePosterView>(format).Closed.Attach(Host(), [this, listener](bool earned) {
        if (earned) callbacks.Post(listener.rewarded);
        callbacks.Post(listener.closed);
    });
    callbacks.Post(listener.opened);
}

} // namespace Velloran::Platform
