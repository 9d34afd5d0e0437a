#pragma once

#include "progress/shops/AdShop.h"

namespace Velloran::Fizzlark {

/// One life, a full refill or an hour of unlimited lives, for rewarded ads.
class HeartsShopPopup : public AdShop {
public:
    static constexpr std::string_view KEY_1LIFE = "HeartsShop_1Life";
    static constexpr std::string_view KEY_REFILL = "HeartsShop_Refill";
    static constexpr std::string_view KEY_UNLIMITED = "HeartsShop_Unlimited";

    static constexpr AdTally adsFor1Life{KEY_1LIFE, 1};
    static constexpr AdTally adsForRefill{KEY_REFILL, 2};
    static constexpr AdTally adsForUnlimited{KEY_UNLIMITED, 5};

    Ref<Button> buy1LifeBtn;
    Ref<Button> buyFullRefillBtn;
    Ref<Button> buyUnlimitedBtn;

    void OnBuy1Life();
    void OnBuyFullRefill();
    void OnBuyUnlimited();

private:
    void OnStart() override;
    void RefreshAllProgress() override;
    void PlayRewardSound() const override;
    /// Nobody should sit through an ad for lives that they have no room for.
    void WatchAdUnlessFull(const Offer& offer, const Ref<Label>& progress);
};

} // namespace Velloran::Fizzlark
