#pragma once

#include <string_view>

#include "engine/core/Component.h"

namespace Velloran {
class Button;
class Label;
} // namespace Velloran

namespace Velloran::Fizzlark {

/// Makes the button on its node pay coins for a rewarded ad. The cooldown is not stored: each scene starts ready.
class RewardedAdButton : public Component {
public:
    int coinsReward = 50;
    Ref<Label> rewardText;
    /// Real seconds from one reward to the next ad.
    float cooldownSeconds = 30;

    void OnClick();
    void ShowText(std::string_view line);

private:
    void OnEnable() override;
    void OnRewarded();
    void SetInteractable(bool value);

    Ref<Button> btn;
    double lastAdTime = -999;
};

} // namespace Velloran::Fizzlark
