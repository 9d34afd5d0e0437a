/*
 * Pays coins for a rewarded ad, with a wait between rewards. A click first checks the cooldown,
 * then disables the button and shows the ad. The payment needs nothing from this component, which
 * may be gone when the ad ends; only the text, the sound and the button do.
 */
#include "progress/shops/RewardedAdButton.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "progress/shops/FeedbackLine.h"
#include "progress/wallet/EconomyManager.h"
#include "services/ads/AdManager.h"
#include "services/audio/AudioManager.h"

namespace Velloran::Fizzlark {
namespace {

constexpr float TextSeconds = 2.5f;

} // namespace

void RewardedAdButton::OnEnable() {
    btn = GetNode().Get<Button>();
    if (btn) {
        // Keeps a repeated enable from attaching OnClick twice, and removes any other listener of
        // the button.
        btn->Clicked.Clear();
        btn->Clicked.Attach(*this, &RewardedAdButton::OnClick);
    }
    if (rewardText) rewardText->SetText("");
}

void RewardedAdButton::OnClick() {
    // With a cooldown of 30 and a reward 12.4 seconds ago, 17.6 are left and the text is "Wait
    // 17s".
    const double secondsLeft = cooldownSeconds - (Time::RealNow() - lastAdTime);
    if (secondsLeft > 0) {
        ShowText(fmt::format("Wait {}s", TruncateToInt(secondsLeft)));
        return;
    }
    auto* ads = AdManager::Instance();
    if (!ads) {
        Log::Info("[RewardedAd] No AdManager found!");
        return;
    }

    const Ref self(this);
    // The amount is copied now, so the coins are added and saved even if the component no longer
    // exists.
    const auto pay = [self, coins = coinsReward] {
        EconomyManager::AddCoins(coins);
        Prefs::Save();
        if (self) self->OnRewarded();
    };
    SetInteractable(false);
    ads->ShowRewarded(pay, [self] {
        if (self) self->SetInteractable(true);
    });
}

void RewardedAdButton::OnRewarded() {
    // The cooldown runs from the reward, not from the click; an ad that pays nothing starts no
    // wait.
    lastAdTime = Time::RealNow();
    if (auto* audio = AudioManager::Instance()) audio->PlayButton();
    Log::Info("[RewardedAd] Rewarded {} coins!", coinsReward);
    ShowText(fmt::format("+{} Coins!", coinsReward));
    SetInteractable(true);
}

void RewardedAdButton::SetInteractable(bool value) {
    if (btn) btn->interactable = value;
}

void RewardedAdButton::ShowText(std::string_view line) {
    ShowFeedbackLine(*this, rewardText, line, TextSeconds);
}

} // namespace Velloran::Fizzlark
