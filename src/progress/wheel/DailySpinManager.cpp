/*
 * Runs the prize wheel from the click to the payment. `RefreshUI` works out from the stored time
 * whether a spin is free, and `OnSpinClicked` then spins, spends a full set of ads or shows
 * another ad. `TriggerSpin` picks the winner first and stores it with the time of the spin; the
 * wheel merely turns to a result already settled. `GrantAfterSpin` pays after a wait,
 * `CutSpinShort` pays at once if the panel goes away, and `OnStart` pays what an earlier run left
 * behind. All three go through `PayPendingPrize`, which removes the stored prize as it pays.
 */
#include "progress/wheel/DailySpinManager.h"

#include "board/powerups/PowerupManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "progress/lives/LivesManager.h"
#include "progress/wallet/EconomyManager.h"
#include "progress/wheel/SpinWheel.h"
#include "services/ads/AdManager.h"
#include "services/audio/AudioManager.h"
#include "shell/widgets/Countdown.h"
#include "shell/widgets/Popup.h"

namespace Velloran::Fizzlark {
namespace {

using RewardEntry = DailySpinManager::RewardEntry;

constexpr std::chrono::hours FreeSpinInterval{24};
/// How far from a sector's middle the pointer may stop: in degrees, and as a share of a narrow sector.
constexpr float MaxOffset = 15;
constexpr float MaxOffsetShare = 0.45f;

constexpr float ResultSeconds = 3;
constexpr float FadeSeconds = 1.5f;
constexpr float BounceSeconds = 0.35f;
/// The size that a new result line grows from.
constexpr float BounceStart = 0.3f;
constexpr std::string_view NoLuck = "Better luck next time!";

/// A zone-less time is a reading of the local clock.
bool IsAhead(const IsoTime& moment) {
    // Each kind of time is compared with its own clock; mixing them would be wrong by the time
    // zone's offset.
    return moment.time > (moment.isUtc ? Calendar::UtcNow() : Calendar::LocalNow());
}

/// Not yet committed.
IsoTime StoreSpinNow() {
    // Stored in UTC, so a change of time zone or of summer time does not move the moment of the
    // spin.
    const IsoTime now{Calendar::UtcNow(), true};
    Prefs::SetString(DailySpinManager::LAST_SPIN_KEY, FormatIsoTime(now.time, now.isUtc));
    return now;
}

// A spin stored later than now, by a clock that has since been put back or in a damaged store, counts as one made
// now: kept as it was, it would hold the free spin a day away for as long as the clock lags.
std::optional<IsoTime> ReadLastSpin() {
    // Corrects only the returned value and writes nothing, which lets the const
    // `TimeUntilNextSpin` use it. `CorrectLastSpin` is the one that also stores the correction.
    const auto stored = ParseIsoTime(Prefs::GetString(DailySpinManager::LAST_SPIN_KEY));
    if (stored && IsAhead(*stored)) return IsoTime{Calendar::UtcNow(), true};
    return stored;
}

/// Reads the last spin, and stores one ahead of the clock as made now.
std::optional<IsoTime> CorrectLastSpin() {
    const auto stored = ParseIsoTime(Prefs::GetString(DailySpinManager::LAST_SPIN_KEY));
    if (!stored || !IsAhead(*stored)) return stored;
    const IsoTime now = StoreSpinNow();
    Prefs::Save();
    return now;
}

// A spin made 20 hours ago leaves 4 hours; one made 30 hours ago gives minus 6, which is raised to
// zero. No spin on record means no wait.
TimeSpan WaitAfter(const std::optional<IsoTime>& lastSpin) {
    if (!lastSpin) return TimeSpan::zero();
    const DateTime local = lastSpin->isUtc ? Calendar::ToLocal(lastSpin->time) : lastSpin->time;
    return std::max(local + FreeSpinInterval - Calendar::LocalNow(), TimeSpan::zero());
}

/// Gives the line that tells the player of it.
std::string Pay(const RewardEntry& reward) {
    const auto won = [&reward](std::string_view what) { return fmt::format("You won {} {}!", reward.amount, what); };
    const auto payPowerup = [&](PowerupType type, std::string_view what) {
        if (auto* powerups = PowerupManager::Instance()) powerups->AddPowerup(type, reward.amount);
        return won(what);
    };

    using enum RewardEntry::RewardType;
    switch (reward.type) {
        case Nothing: return std::string(NoLuck);
        case Coins:
            EconomyManager::AddCoins(reward.amount);
            if (auto* audio = AudioManager::Instance()) audio->PlayCoin();
            return won("Coins");
        case Heart:
            if (auto* lives = LivesManager::Instance()) lives->AddLife(reward.amount);
            return won("Heart");
        case Pin: return payPowerup(PowerupType::Pin, "Pin");
        case Bomb: return payPowerup(PowerupType::Bomb, "Bomb");
        case ColorBall: return payPowerup(PowerupType::ColorBall, "Color Ball");
        case Fireball: return payPowerup(PowerupType::Fireball, "Fireball");
    }
    return "";
}

} // namespace

// ---- The panel

void DailySpinManager::OnStart() {
    if (closeButton) closeButton->Clicked.Attach(*this, &DailySpinManager::Close);
    if (openSpinButton) openSpinButton->Clicked.Attach(*this, &DailySpinManager::Open);
    if (spinButton) {
        spinButton->Clicked.Clear();
        spinButton->Clicked.Attach(*this, &DailySpinManager::OnSpinClicked);
    }
    ClearResult();
    if (itemsParent) {
        Log::Info("[Spin] Items initial rotation Z = {:.1f}°, childCount = {}", itemsParent->Rotation(),
                  itemsParent->ChildCount());
    }
    // The last run may have been killed while the wheel turned.
    if (!isSpinning) PayPendingPrize();
}

void DailySpinManager::Open() {
    if (spinPanel) spinPanel->SetActive(true);
    ClearResult();
    RefreshUI();
    if (auto* audio = AudioManager::Instance()) audio->PlayButton();
}

void DailySpinManager::Close() {
    if (auto* audio = AudioManager::Instance()) audio->PlayButton();
    // Inside a `Popup` the component's own node is closed, and elsewhere `spinPanel`; with
    // neither, nothing happens.
    if (Node* panel = GetNode().GetInParents<Popup>() ? &GetNode() : spinPanel.Get()) ClosePanel(*panel);
}

bool DailySpinManager::IsPanelHidden() const {
    return !IsLive() || (spinPanel && !spinPanel->IsActiveInTree());
}

void DailySpinManager::OnUpdate() {
    if (IsPanelHidden()) {
        // Called every frame while hidden, and does nothing unless a spin is under way.
        CutSpinShort();
        return;
    }
    // The countdown rests while the wheel turns and once a free spin is due, so the parts below
    // run only while the player waits.
    if (isSpinning || hasFreeSpinToday || !timerText || !spinPanel) return;

    // The clock may have been put back since the copy was taken.
    if (lastSpin && IsAhead(*lastSpin)) lastSpin = CorrectLastSpin();
    if (const TimeSpan left = WaitAfter(lastSpin); left > TimeSpan::zero()) {
        timerText->SetText(HoursCountdown(left));
        return;
    }
    // A new day starts a new count, but a complete set is a spin that has been paid for.
    if (!AdsWatched().IsComplete()) AdsWatched().Reset();
    // Sets `hasFreeSpinToday` as the wait runs out, so the next update returns early and the tally
    // is not reset again.
    RefreshUI();
}

// The clock may have been put back while the game was away.
void DailySpinManager::OnAppResume() {
    lastSpin = CorrectLastSpin();
}

void DailySpinManager::RefreshUI() {
    lastSpin = CorrectLastSpin();
    const TimeSpan wait = WaitAfter(lastSpin);
    // `WaitAfter` clamps to exactly zero, so testing for equality is enough.
    hasFreeSpinToday = wait == TimeSpan::zero();
    if (hasFreeSpinToday) {
        if (timerText) timerText->SetText("Free!");
        if (adCountText) adCountText->SetText("Free!");
    } else {
        if (timerText) timerText->SetText(HoursCountdown(wait));
        AdsWatched().Show(adCountText);
    }
    // The button stays usable without a free spin, because a click then shows an ad or spends a
    // full set.
    if (spinButton) spinButton->interactable = !isSpinning;
    if (spinButtonText) spinButtonText->SetText(hasFreeSpinToday || AdsWatched().IsComplete() ? "Spin!" : "Watch Ad");
}

void DailySpinManager::ShowResultText(std::string_view msg) {
    if (!resultText) return;
    resultText->SetText(msg);
    resultText->SetAlpha(1);
    // The line is shrunk only when the bounce follows to bring it back to full size.
    if (!IsLive()) return;
    resultText->GetNode().SetLocalScale(BounceStart);
    Run(BounceResult());
}

Routine DailySpinManager::BounceResult() {
    const auto grow = [this](float t) {
        if (resultText) resultText->GetNode().SetLocalScale(Ease::OutBack(t));
    };
    // The line is seen at its starting size for a frame before it grows.
    co_await NextFrame();
    co_await Tween(BounceSeconds, grow);
}

void DailySpinManager::ClearResult() {
    if (!resultText) return;
    resultText->SetText("");
    resultText->SetAlpha(1);
}

// ---- Earning a spin

TimeSpan DailySpinManager::TimeUntilNextSpin() const {
    return WaitAfter(ReadLastSpin());
}

// Guards the steps that need both: the pick indexes `rewards`, and the landing angle divides by
// `sectorCount`.
bool DailySpinManager::IsSetUp() const {
    if (!rewards.empty() && sectorCount > 0) return true;
    Log::Error("[Spin] The wheel has {} rewards and {} sectors, and cannot spin.", rewards.size(), sectorCount);
    return false;
}

void DailySpinManager::OnSpinClicked() {
    if (isSpinning || !IsSetUp()) return;
    // The free spin comes first, so a full set of ads is kept for a later click.
    if (hasFreeSpinToday) {
        TriggerSpin();
    } else if (AdsWatched().IsComplete()) {
        SpinForAds();
    } else if (auto* ads = AdManager::Instance()) {
        // The callback may come after this component is gone. It holds its own copy of the tally,
        // so the ad is counted regardless, and the wheel is told only if it still exists.
        ads->ShowRewarded([tally = AdsWatched(), self = Ref(this)] {
            tally.Count();
            if (self) self->OnAdCounted();
        });
    }
}

void DailySpinManager::OnAdCounted() {
    const AdTally ads = AdsWatched();
    if (!ads.IsComplete()) {
        // With 3 needed and 1 watched this says "Watch 2 more ads!", and with 2 watched "Watch 1
        // more ad!".
        const int left = ads.needed - ads.Watched();
        ads.Show(adCountText);
        ShowResultText(fmt::format("Watch {} more ad{}!", left, left > 1 ? "s" : ""));
    } else if (!isSpinning && !IsPanelHidden()) {
        // If the set is completed while the panel is hidden or the wheel is turning, it is not
        // spent here; the next click without a free spin uses it.
        SpinForAds();
    }
}

// Call this only when no spin is running: `TriggerSpin` would return early, with the set already
// used up.
void DailySpinManager::SpinForAds() {
    AdsWatched().Reset();
    AdsWatched().Show(adCountText);
    TriggerSpin();
}

// ---- The spin

void DailySpinManager::TriggerSpin() {
    if (isSpinning || !IsSetUp()) return;
    isSpinning = true;
    hasFreeSpinToday = false;
    if (spinButton) spinButton->interactable = false;
    ClearResult();
    if (auto* audio = AudioManager::Instance()) audio->PlaySpin();

    // Chosen before anything moves, so the prize does not depend on how or whether the wheel's
    // animation ends.
    const int winner = PickWinnerByWeight();
    Log::Info("[Spin] Weighted pick: [{}] = {}", winner, rewards[static_cast<std::size_t>(winner)].displayName);
    // Every spin restarts the 24 hours, one earned with ads included. Time and prize are committed
    // together, so a game killed from here on finds both when it next starts.
    lastSpin = StoreSpinNow();
    Prefs::SetInt(PENDING_PRIZE_KEY, winner);
    Prefs::Save();

    // The angle is drawn once and shared, so that all the wheels under the panel are sent to the
    // same place.
    const float angle = GetAngleToLandChild(winner);
    if (spinPanel) {
        for (SpinWheel* wheel : spinPanel->GetAllInTree<SpinWheel>(Search::All)) wheel->SpinToAngle(angle);
    }
    // The last result may still be fading.
    grantRoutine.Stop();
    grantRoutine = Run(GrantAfterSpin());
}

// Each entry owns a stretch of the range from 0 to the total, as long as its weight. With weights
// 10, 30 and 60, a draw of 35 passes the first sum, 10, and stops at the second, 40, so index 1
// wins.
int DailySpinManager::PickWinnerByWeight() const {
    if (rewards.empty()) return 0;
    float total = 0;
    for (const RewardEntry& reward : rewards) total += reward.weight;

    const float drawn = Random::Float(0, total);
    float sum = 0;
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        sum += rewards[i].weight;
        if (sum >= drawn) return static_cast<int>(i);
    }
    return static_cast<int>(rewards.size()) - 1;
}

// Sectors follow clockwise and the wheel turns counter-clockwise, so each step past
// `childIndexAtZero` needs one more sector of turn. With 8 sectors of 45 degrees and index 0 at
// zero, index 2 lands between 75 and 105.
float DailySpinManager::GetAngleToLandChild(int childIndex) const {
    if (sectorCount < 1) return 0;
    const float sector = 360.0f / static_cast<float>(sectorCount);
    // Keeps the pointer off the borders. For 8 sectors the share gives 20.25 degrees, so the limit
    // of 15 holds; for 20 sectors of 18 degrees the share gives 8.1 and is the one that counts.
    const float reach = std::min(MaxOffset, MaxOffsetShare * sector);
    // This may be negative, as `%` keeps the sign: index 0 with 3 at zero gives -3, or -135
    // degrees, which `WrapDegrees` then brings into range.
    const int steps = (childIndex - childIndexAtZero) % sectorCount;
    return WrapDegrees(Random::Float(-reach, reach) + sector * static_cast<float>(steps));
}

Routine DailySpinManager::GrantAfterSpin() {
    // Timed apart from the wheel. With the default values the wheel lands after 4 seconds and the
    // prize follows half a second later, so a longer `spinTime` needs a longer wait here.
    co_await Wait(spinWaitTime);
    FinishSpin();
    co_await Wait(ResultSeconds);

    const auto fade = [this](float t) {
        // The label is tested at each step, since it may go away while the fade is running.
        if (resultText) resultText->SetAlpha(1 - t);
    };
    if (resultText) co_await Tween(FadeSeconds, fade);
    ClearResult();
    RefreshUI();
}

// The common end of a spin, whether its wait has run out or it was cut short.
void DailySpinManager::FinishSpin() {
    PayPendingPrize();
    isSpinning = false;
    if (spinButton) spinButton->interactable = true;
}

void DailySpinManager::CutSpinShort() {
    if (!isSpinning) return;
    // Stopped first, or the waiting routine would wake later and finish a spin that is already
    // over, perhaps in the middle of the next one.
    grantRoutine.Stop();
    FinishSpin();
}

void DailySpinManager::PayPendingPrize() {
    if (!Prefs::Has(PENDING_PRIZE_KEY)) return;
    // A value that gives no number becomes -1, which `GrantReward` answers with the no-luck line.
    const int winner = Prefs::GetInt(PENDING_PRIZE_KEY, -1);
    // Removed before the reward is given, so a second call finds nothing to pay. For a valid
    // sector, the commit in `GrantReward` covers the removal too.
    Prefs::Delete(PENDING_PRIZE_KEY);
    GrantReward(winner);
}

void DailySpinManager::GrantReward(int childIndex) {
    // The index may come from an earlier run, when `rewards` was longer, so it is checked against
    // the list as it is now.
    if (childIndex < 0 || childIndex >= std::ssize(rewards)) {
        ShowResultText(NoLuck);
        return;
    }
    const RewardEntry& reward = rewards[static_cast<std::size_t>(childIndex)];
    const std::string message = Pay(reward);
    Prefs::Save();
    Log::Info("[Spin] REWARD: [{}] '{}' → {}", childIndex, reward.displayName, message);
    ShowResultText(message);
}

} // namespace Velloran::Fizzlark
