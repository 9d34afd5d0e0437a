/*
 * Takes an offer from click to payment: WatchAdFor shows the ad, and its reward callback enters
 * CountAd, which counts, grants and resets before it touches the screen.
 */
#include "progress/shops/AdShop.h"

#include "services/ads/AdManager.h"
#include "services/audio/AudioManager.h"
#include "shell/widgets/Popup.h"

namespace Velloran::Fizzlark {

void AdShop::Close() {
    if (auto* audio = AudioManager::Instance()) audio->PlayButton();
    ClosePanel(GetNode());
}

void AdShop::WatchAdFor(const Offer& offer) {
    if (auto* ads = AdManager::Instance()) ads->ShowRewarded([offer, shop = Ref(this)] { CountAd(offer, shop); });
}

void AdShop::CountAd(const Offer& offer, const Ref<AdShop>& shop) {
    offer.ads.Count();
    const bool earned = offer.ads.IsComplete();
    bool granted = false;
    if (earned) {
        granted = offer.grant();
        offer.ads.Reset();
    }

    // The shop may have closed during the ad. The count is settled by now, and only display work
    // remains.
    if (!shop) return;
    if (earned) shop->PlayRewardSound();
    shop->RefreshAllProgress();
    if (granted && offer.closesShop) shop->Close();
}

} // namespace Velloran::Fizzlark
