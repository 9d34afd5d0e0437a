/*
 * Offers lives for ads, with AdShop doing the counting and paying. The grants are free functions
 * that look up LivesManager when they run, so they work after the popup has closed. The two offers
 * of lives are turned away while the player is full; the window of unlimited lives goes straight
 * to the ad and closes the shop once granted.
 */
#include "progress/shops/HeartsShopPopup.h"

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "progress/lives/LivesManager.h"
#include "services/audio/AudioManager.h"

namespace Velloran::Fizzlark {
namespace {

bool GrantLife() {
    auto* lives = LivesManager::Instance();
    if (lives) lives->AddLife(1);
    return lives != nullptr;
}

bool GrantRefill() {
    auto* lives = LivesManager::Instance();
    if (lives) lives->FullRefill();
    return lives != nullptr;
}

// The result matters here: CountAd closes the shop only if the window was really granted.
bool GrantUnlimited() {
    auto* lives = LivesManager::Instance();
    if (lives) lives->GrantUnlimitedLives(LivesManager::OneHour);
    return lives != nullptr;
}

} // namespace

void HeartsShopPopup::OnStart() {
    if (buy1LifeBtn) buy1LifeBtn->Clicked.Attach(*this, &HeartsShopPopup::OnBuy1Life);
    if (buyFullRefillBtn) buyFullRefillBtn->Clicked.Attach(*this, &HeartsShopPopup::OnBuyFullRefill);
    if (buyUnlimitedBtn) buyUnlimitedBtn->Clicked.Attach(*this, &HeartsShopPopup::OnBuyUnlimited);
    if (closeBtn) closeBtn->Clicked.Attach(*this, &HeartsShopPopup::Close);
}

void HeartsShopPopup::OnBuy1Life() {
    WatchAdUnlessFull({adsFor1Life, GrantLife}, progress1Text);
}

void HeartsShopPopup::OnBuyFullRefill() {
    WatchAdUnlessFull({adsForRefill, GrantRefill}, progress2Text);
}

void HeartsShopPopup::OnBuyUnlimited() {
    WatchAdFor({.ads = adsForUnlimited, .grant = GrantUnlimited, .closesShop = true});
}

void HeartsShopPopup::WatchAdUnlessFull(const Offer& offer, const Ref<Label>& progress) {
    const auto* lives = LivesManager::Instance();
    // Asked again at the click, because the buttons are updated only by RefreshAllProgress and a
    // life may have refilled since then.
    if (!lives || !lives->IsFull()) {
        WatchAdFor(offer);
    } else if (progress) {
        // Takes the place of the count until the next refresh.
        progress->SetText("FULL!");
    }
}

void HeartsShopPopup::RefreshAllProgress() {
    adsFor1Life.Show(progress1Text);
    adsForRefill.Show(progress2Text);
    adsForUnlimited.Show(progress3Text);

    const auto* lives = LivesManager::Instance();
    if (!lives) return;
    // IsFull also holds during a window, when Lives reports the maximum. AddLife would be ignored
    // then, so both offers of lives are disabled.
    if (buy1LifeBtn) buy1LifeBtn->interactable = !lives->IsFull();
    if (buyFullRefillBtn) buyFullRefillBtn->interactable = !lives->IsFull();
    if (buyUnlimitedBtn) buyUnlimitedBtn->interactable = !lives->HasUnlimitedLives();
}

void HeartsShopPopup::PlayRewardSound() const {
    if (auto* audio = AudioManager::Instance()) audio->PlayButton();
}

} // namespace Velloran::Fizzlark
