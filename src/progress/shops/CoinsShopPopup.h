#pragma once

#include "progress/shops/AdShop.h"

namespace Velloran::Fizzlark {

/// Three packs of coins for rewarded ads. The counts are enciphered, like the balance that they lead to.
class CoinsShopPopup : public AdShop {
public:
    static constexpr std::string_view KEY_SMALL = "Secure_CoinsShop_Small";
    static constexpr std::string_view KEY_MEDIUM = "Secure_CoinsShop_Medium";
    static constexpr std::string_view KEY_LARGE = "Secure_CoinsShop_Large";
    /// Real seconds between two buy clicks, on whichever packs.
    static constexpr double CLICK_COOLDOWN = 1;

    static constexpr int SmallCoins = 50;
    static constexpr int MediumCoins = 500;
    static constexpr int LargeCoins = 1000;
    static constexpr AdTally adsForSmall{KEY_SMALL, 1, AdTally::Storage::Enciphered};
    static constexpr AdTally adsForMedium{KEY_MEDIUM, 3, AdTally::Storage::Enciphered};
    static constexpr AdTally adsForLarge{KEY_LARGE, 5, AdTally::Storage::Enciphered};

    Ref<Button> buySmallBtn;
    Ref<Button> buyMediumBtn;
    Ref<Button> buyLargeBtn;
    Ref<Label> coinsCountText;

    void OnBuySmall();
    void OnBuyMedium();
    void OnBuyLarge();

private:
    void OnStart() override;
    void RefreshAllProgress() override;
    void PlayRewardSound() const override;
    bool CanClick();

    double lastClickTime = 0;
};

} // namespace Velloran::Fizzlark
