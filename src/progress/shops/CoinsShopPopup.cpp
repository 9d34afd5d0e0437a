/*
 * Sells three packs of coins for ads, leaving the counting and paying to AdShop. Each buy click
 * passes the shared cooldown and then hands over a tally and a grant; RefreshAllProgress shows the
 * result.
 */
#include "progress/shops/CoinsShopPopup.h"

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "progress/wallet/EconomyManager.h"
#include "services/audio/AudioManager.h"

namespace Velloran::Fizzlark {
namespace {

// The amount is a template argument because an offer takes a plain function pointer, which cannot
// carry a value of its own.
template <int Coins>
bool GrantCoins() {
    EconomyManager::AddCoins(Coins);
    return true;
}

} // namespace

void CoinsShopPopup::OnStart() {
    if (buySmallBtn) buySmallBtn->Clicked.Attach(*this, &CoinsShopPopup::OnBuySmall);
    if (buyMediumBtn) buyMediumBtn->Clicked.Attach(*this, &CoinsShopPopup::OnBuyMedium);
    if (buyLargeBtn) buyLargeBtn->Clicked.Attach(*this, &CoinsShopPopup::OnBuyLarge);
    if (closeBtn) closeBtn->Clicked.Attach(*this, &CoinsShopPopup::Close);
}

void CoinsShopPopup::OnBuySmall() {
    if (CanClick()) WatchAdFor({adsForSmall, GrantCoins<SmallCoins>});
}

void CoinsShopPopup::OnBuyMedium() {
    if (CanClick()) WatchAdFor({adsForMedium, GrantCoins<MediumCoins>});
}

void CoinsShopPopup::OnBuyLarge() {
    if (CanClick()) WatchAdFor({adsForLarge, GrantCoins<LargeCoins>});
}

bool CoinsShopPopup::CanClick() {
    // A refused click does not restart the wait: of clicks at 10.0, 10.6 and 11.1 seconds, the
    // first and the third pass.
    if (Time::RealNow() - lastClickTime < CLICK_COOLDOWN) return false;
    lastClickTime = Time::RealNow();
    return true;
}

void CoinsShopPopup::RefreshAllProgress() {
    adsForSmall.Show(progress1Text);
    adsForMedium.Show(progress2Text);
    adsForLarge.Show(progress3Text);
    if (coinsCountText) coinsCountText->SetText(std::to_string(EconomyManager::GetCoins()));
}

void CoinsShopPopup::PlayRewardSound() const {
    if (auto* audio = AudioManager::Instance()) audio->PlayCoin();
}

} // namespace Velloran::Fizzlark
