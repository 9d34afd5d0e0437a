#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "progress/shops/AdTally.h"

namespace Velloran {
class Button;
}

namespace Velloran::Fizzlark {

/// The prize wheel: a free spin 24 hours after the last one, and meanwhile a spin for every set of rewarded ads.
/// The prize is stored as the wheel starts and struck off as it is paid, so however a spin is cut short, it pays once.
class DailySpinManager : public Component {
public:
    struct RewardEntry {
        enum class RewardType { Nothing, Coins, Pin, Bomb, Heart, ColorBall, Fireball };

        std::string displayName = "Better Luck!";
        RewardType type = RewardType::Nothing;
        int amount = 0;
        /// Its chance, against the other entries'.
        float weight = 10;
    };

    static constexpr std::string_view LAST_SPIN_KEY = "LastSpinDate";
    static constexpr std::string_view ADS_WATCHED_KEY = "SpinAdsWatched";
    /// The sector that has been won and not yet paid; missing when there is none.
    static constexpr std::string_view PENDING_PRIZE_KEY = "SpinPendingPrize";

    Ref<Node> spinPanel;
    Ref<Button> spinButton;
    Ref<Button> closeButton;
    Ref<Label> resultText;
    Ref<Label> timerText;
    Ref<Label> adCountText;
    Ref<Label> spinButtonText;
    Ref<Node> itemsParent;
    Ref<Button> openSpinButton;
    /// From the start of a spin to its prize.
    float spinWaitTime = 4.5f;
    int adsForExtraSpin = 3;
    int sectorCount = 8;
    /// The sector under the pointer when the wheel is not turned. The others follow clockwise.
    int childIndexAtZero = 0;
    /// One for each sector.
    std::vector<RewardEntry> rewards;

    void Open();
    void Close();
    void OnSpinClicked();
    void RefreshUI();
    void ShowResultText(std::string_view msg);

    bool CanSpinFree() const { return TimeUntilNextSpin() == TimeSpan::zero(); }
    /// By the local clock; zero when the free spin is due. A last spin stored later than now counts as made now, and
    /// the wheel stores it so as it loads, returns from the background and counts down.
    TimeSpan TimeUntilNextSpin() const;

    void TriggerSpin();
    int PickWinnerByWeight() const;
    /// A turn of the wheel that leaves the pointer somewhere inside that sector.
    float GetAngleToLandChild(int childIndex) const;
    void GrantReward(int childIndex);

private:
    void OnEnable() override { RefreshUI(); }
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override { CutSpinShort(); }
    void OnAppResume() override;

    AdTally AdsWatched() const { return {ADS_WATCHED_KEY, adsForExtraSpin}; }
    bool IsPanelHidden() const;
    /// Logs an error when it is not.
    bool IsSetUp() const;
    void OnAdCounted();
    void SpinForAds();

    Routine GrantAfterSpin();
    void FinishSpin();
    void CutSpinShort();
    void PayPendingPrize();

    void ClearResult();
    Routine BounceResult();

    bool isSpinning = false;
    /// As of the last refresh.
    bool hasFreeSpinToday = false;
    /// A copy of the stored time, which spares the countdown from parsing it every frame.
    std::optional<IsoTime> lastSpin;
    RoutineHandle grantRoutine;
};

} // namespace Velloran::Fizzlark
