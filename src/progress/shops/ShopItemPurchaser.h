#pragma once

#include <string_view>

#include "engine/core/Component.h"

namespace Velloran {
class Button;
class Label;
} // namespace Velloran

namespace Velloran::Fizzlark {

/// One row of the item shop: sells a powerup, or an hour of unlimited lives, for coins.
class ShopItemPurchaser : public Component {
public:
    enum class ShopItemType { Pin, Bomb, ColorBall, Fireball, UnlimitedLives };

    ShopItemType itemType = ShopItemType::Pin;
    int price = 100;
    Ref<Button> buyButton;
    Ref<Label> priceText;
    Ref<Label> ownedCountText;
    Ref<Label> feedbackText;

    void OnBuy();
    void RefreshOwnedCount();
    void ShowFeedback(std::string_view message);

private:
    void OnEnable() override;
    /// Takes the price, or tells the player why not.
    bool Charge();

    bool listenersAdded = false;
};

} // namespace Velloran::Fizzlark
