#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/DateTime.h"
#include "engine/core/SingleInstance.h"

namespace Velloran::Fizzlark {

/// The player's lives: they refill by the clock, whether or not the game is running, and cost nothing while a window
/// of unlimited lives is in force. Every change is saved and committed. All times are UTC.
class LivesManager : public SingleInstance<LivesManager> {
public:
    static constexpr int MAX_LIVES = 5;
    static constexpr int REFILL_MINUTES = 1;
    /// The length of the window that the shops offer, in seconds.
    static constexpr int OneHour = 3600;

    static constexpr std::string_view LIVES_KEY = "Secure_Lives";
    static constexpr std::string_view LAST_LIFE_KEY = "Secure_LastLifeTime";
    static constexpr std::string_view UNLIMITED_END_KEY = "Secure_UnlimitedLivesEnd";
    static constexpr std::string_view LAST_KNOWN_TIME_KEY = "Secure_LastKnownTime";
    static constexpr std::string_view INV_1HR_KEY = "Secure_Inv_1HR";
    static constexpr std::string_view INV_2HR_KEY = "Secure_Inv_2HR";
    static constexpr std::string_view INV_24HR_KEY = "Secure_Inv_24HR";

    static inline Event<int> OnLivesChanged;
    /// Once a second while a timer runs: the time to the next life, or to the end of the window. The tick that closes
    /// a window carries zero or less.
    static inline Event<TimeSpan> OnTimerTick;

    bool HasUnlimitedLives() const;
    int Lives() const { return HasUnlimitedLives() ? MAX_LIVES : lives; }
    int MaxLives() const { return MAX_LIVES; }
    bool IsFull() const { return Lives() >= MAX_LIVES; }
    bool HasLives() const { return Lives() > 0; }

    /// Zero when that timer is not running.
    TimeSpan TimeUntilNextLife() const;
    TimeSpan TimeUntilUnlimitedEnds() const;

    /// False when there is none to spend.
    bool SpendLife();
    /// These two are ignored while a window is in force.
    void AddLife(int count);
    void FullRefill() { AddLife(MAX_LIVES); }
    /// Lengthens a window that has more than `seconds` left, and replaces any other.
    void GrantUnlimitedLives(std::int64_t seconds);

    // ---- Candies: windows of 1, 2 or 24 hours, kept for later.

    int InfiniteCandies1Hr() const { return candies1Hr; }
    int InfiniteCandies2Hr() const { return candies2Hr; }
    int InfiniteCandies24Hr() const { return candies24Hr; }
    void AddInfiniteCandy(int hours, int amount);
    bool UseInfiniteCandy(int hours);

private:
    static constexpr DateTime NoWindow{};

    void OnCreate() override;
    void OnUpdate() override;
    void OnAppPause() override { Save(); }
    void OnAppResume() override;
    void OnAppQuit() override { Save(); }

    void TickWindow();
    void TickRefill();
    void GrantOfflineRefills();
    void SetLives(int count);
    /// Null for a length that no candy has.
    int* CandiesOf(int hours);

    void Load();
    void FollowClockBack(DateTime lastKnownTime);
    void PullRefillClockBack();
    void Save() const;

    int lives = MAX_LIVES;
    /// The next life is due one refill period after this.
    DateTime lastLifeTime;
    float tickTimer = 0;
    DateTime unlimitedLivesEndTime = NoWindow;
    int candies1Hr = 0;
    int candies2Hr = 0;
    int candies24Hr = 0;
};

} // namespace Velloran::Fizzlark
