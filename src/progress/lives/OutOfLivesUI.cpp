/*
 * Draws the out-of-lives panel from LivesManager and trades a rewarded ad for lives. Enabling the
 * panel attaches the buttons and the two LivesManager events, then draws the hearts once; from
 * there each change of lives redraws them and each tick rewrites the timer. Disabling detaches the
 * same four, so the two halves must be kept in step. The ad's callbacks hold only the button,
 * never the panel.
 */
#include "progress/lives/OutOfLivesUI.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "progress/lives/LivesManager.h"
#include "services/ads/AdManager.h"
#include "services/audio/AudioManager.h"
#include "shell/widgets/Countdown.h"

namespace Velloran::Fizzlark {
namespace {

constexpr std::string_view HintSeenKey = "OutOfLives_HintSeen";
constexpr int LivesPerAd = 2;
constexpr float PulseSpeed = 3;
constexpr float PulseDepth = 0.06f;

void GrantLives() {
    if (auto* lives = LivesManager::Instance()) lives->AddLife(LivesPerAd);
}

} // namespace

void OutOfLivesUI::OnEnable() {
    if (watchAdButton) watchAdButton->Clicked.Attach(*this, &OutOfLivesUI::OnWatchAdClicked);
    if (closeButton) closeButton->Clicked.Attach(*this, &OutOfLivesUI::Close);
    if (costText) costText->SetText(std::to_string(lifeCost));
    LivesManager::OnLivesChanged.Attach(*this, &OutOfLivesUI::OnLivesChanged);
    LivesManager::OnTimerTick.Attach(*this, &OutOfLivesUI::OnTimerTick);
    RefreshHearts();
    ShowTutorialHint();
}

void OutOfLivesUI::OnDisable() {
    if (watchAdButton) watchAdButton->Clicked.Detach(*this);
    if (closeButton) closeButton->Clicked.Detach(*this);
    LivesManager::OnLivesChanged.Detach(*this);
    LivesManager::OnTimerTick.Detach(*this);
}

void OutOfLivesUI::OnUpdate() {
    if (!watchAdButton || !watchAdButton->GetNode().IsActiveInTree()) return;
    pulseTimer += Time::RealDelta() * PulseSpeed;
    // The scale swings between 0.94 and 1.06. At three radians a second one pulse takes about 2.1
    // real seconds.
    watchAdButton->GetNode().SetLocalScale(1 + PulseDepth * std::sin(pulseTimer));
}

void OutOfLivesUI::RefreshHearts() {
    const auto* lives = LivesManager::Instance();
    if (!lives) return;
    if (livesCountText) livesCountText->SetText(fmt::format("x{}", lives->Lives()));
    int index = 0;
    for (const Ref<Toggle>& heart : heartToggles) {
        // With two lives, hearts 0 and 1 are on and the rest off. An open window lights every
        // heart, even if the panel has more of them than MAX_LIVES.
        if (heart) heart->SetOn(index < lives->Lives() || lives->HasUnlimitedLives());
        // An empty slot still uses up its index, so the hearts after it keep their places.
        ++index;
    }
}

void OutOfLivesUI::ShowTutorialHint() {
    if (!hintText) return;
    const bool seen = Prefs::GetInt(HintSeenKey) == 1;
    hintText->GetNode().SetActive(!seen);
    if (seen) return;
    hintText->SetText("💡 Tip: Watch a short ad to get 2 free lives!");
    Prefs::SetInt(HintSeenKey, 1);
    Prefs::Save();
}

// The event carries a bare span, which may run to the next life or to the end of a window; the
// manager is asked which, and that picks the format.
void OutOfLivesUI::OnTimerTick(TimeSpan remaining) {
    if (!timerText) return;
    const auto* lives = LivesManager::Instance();
    if (lives && lives->HasUnlimitedLives()) {
        timerText->SetText("∞ " + HoursCountdown(remaining, 2));
    } else if (lives && lives->IsFull()) {
        timerText->SetText("Full!");
    } else {
        timerText->SetText(MinutesCountdown(remaining));
    }
}

void OutOfLivesUI::OnWatchAdClicked() {
    if (auto* audio = AudioManager::Instance()) audio->PlayButton();
    auto* ads = AdManager::Instance();
    if (!ads) {
        Log::Info("[OutOfLivesUI] AdManager not found — granting 2 lives for testing.");
        GrantLives();
        return;
    }

    // Holds its own reference to the button and tests it, since the player may close the panel
    // before the ad ends.
    const auto release = [button = watchAdButton] {
        if (button) button->interactable = true;
    };
    const auto reward = [release] {
        GrantLives();
        Log::Info("[OutOfLivesUI] Ad watched! Granted 2 lives.");
        release();
    };
    // Disabled before the ad is requested, so that a callback made at once still has the last word
    // and leaves the button enabled.
    watchAdButton->interactable = false;
    ads->ShowRewarded(reward, release);
}

void OutOfLivesUI::Close() {
    if (auto* audio = AudioManager::Instance()) audio->PlayButton();
    GetNode().Destroy();
}

} // namespace Velloran::Fizzlark
