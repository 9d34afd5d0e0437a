#pragma once

#include "engine/core/Component.h"

namespace Velloran {
class Button;
class Label;
} // namespace Velloran

namespace Velloran::Fizzlark {

/// The item shop's panel: shows the balance and closes. The selling is done by its rows, each a `ShopItemPurchaser`.
class ShopManager : public Component {
public:
    Ref<Label> coinsText;
    Ref<Button> closeBtn;

    void RefreshCoins();

private:
    void OnEnable() override;
    void Close();
};

} // namespace Velloran::Fizzlark
