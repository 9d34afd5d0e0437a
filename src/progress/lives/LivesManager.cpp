#include "progress/lives/LivesManager.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"
#include "progress/store/SecureSave.h"

namespace Velloran::Fizzlark {
namespace {

constexpr TimeSpan RefillPeriod = std::chrono::minutes{LivesManager::REFILL_MINUTES};
constexpr float TickSeconds = 1;

std::optional<DateTime> ReadTime(std::string_view key) {
    const auto stored = ParseIsoTime(SecureSave::GetString(key));
    return stored ? std::optional(stored->time) : std::nullopt;
}

// The calendar's first moment stands for "never", and so belongs to no zone.
void WriteTime(std::string_view key, DateTime time) {
    SecureSave::SetString(key, FormatIsoTime(time, time != DateTime{}));
}

TimeSpan TimeUntil(DateTime moment) {
    return std::max(moment - Calendar::UtcNow(), TimeSpan::zero());
}

} // namespace

bool LivesManager::HasUnlimitedLives() const {
    return Calendar::UtcNow() < unlimitedLivesEndTime;
}

TimeSpan LivesManager::TimeUntilNextLife() const {
    return IsFull() ? TimeSpan::zero() : TimeUntil(lastLifeTime + RefillPeriod);
}

TimeSpan LivesManager::TimeUntilUnlimitedEnds() const {
    return TimeUntil(unlimitedLivesEndTime);
}

bool LivesManager::SpendLife() {
    if (HasUnlimitedLives()) return true;
    if (lives <= 0) return false;
    if (lives == MAX_LIVES) lastLifeTime = Calendar::UtcNow();
    SetLives(lives - 1);
    return true;
}

void LivesManager::AddLife(int count) {
    if (!HasUnlimitedLives()) SetLives(SaturatingAdd(lives, count));
}

void LivesManager::GrantUnlimitedLives(std::int64_t seconds) {
    const TimeSpan grant = SpanOfSeconds(seconds);
    const DateTime endFromNow = Calendar::UtcNow() + grant;
    const bool lengthens = HasUnlimitedLives() && unlimitedLivesEndTime > endFromNow;
    unlimitedLivesEndTime = lengthens ? unlimitedLivesEndTime + grant : endFromNow;
    SetLives(MAX_LIVES);
}

void LivesManager::AddInfiniteCandy(int hours, int amount) {
    if (int* candies = CandiesOf(hours)) *candies = SaturatingAdd(*candies, amount);
    Save();
}

bool LivesManager::UseInfiniteCandy(int hours) {
    int* candies = CandiesOf(hours);
    if (!candies || *candies <= 0) return false;
    --*candies;
    GrantUnlimitedLives(std::chrono::hours{hours} / std::chrono::seconds{1});
    return true;
}

int* LivesManager::CandiesOf(int hours) {
    switch (hours) {
        case 1: return &candies1Hr;
        case 2: return &candies2Hr;
        case 24: return &candies24Hr;
        default: return nullptr;
    }
}

void LivesManager::SetLives(int count) {
    lives = std::clamp(count, 0, MAX_LIVES);
    Save();
    OnLivesChanged.Raise(lives);
}

void LivesManager::OnCreate() {
    if (!ClaimInstance(Lifetime::Run)) return;
    Load();
    GrantOfflineRefills();
    Log::Info("[LivesManager] Awake complete. Lives={}, HasUnlimited={}", lives, BoolText(HasUnlimitedLives()));
}

void LivesManager::OnAppResume() {
    Load();
    GrantOfflineRefills();
    Log::Info("[LivesManager] Application Resumed. Lives={}, HasUnlimited={}", lives, BoolText(HasUnlimitedLives()));
}

// Real time, so that pausing a level does not hold up the refill.
void LivesManager::OnUpdate() {
    tickTimer += Time::RealDelta();
    if (tickTimer < TickSeconds) return;
    tickTimer = 0;
    PullRefillClockBack();
    if (unlimitedLivesEndTime != NoWindow) {
        TickWindow();
    } else if (lives < MAX_LIVES) {
        TickRefill();
    }
}

void LivesManager::TickWindow() {
    const TimeSpan remaining = unlimitedLivesEndTime - Calendar::UtcNow();
    if (remaining <= TimeSpan::zero()) {
        unlimitedLivesEndTime = NoWindow;
        SetLives(lives);
    }
    OnTimerTick.Raise(remaining);
}

void LivesManager::TickRefill() {
    if (const TimeSpan remaining = TimeUntilNextLife(); remaining > TimeSpan::zero()) {
        OnTimerTick.Raise(remaining);
        return;
    }
    AddLife(1);
    lastLifeTime = Calendar::UtcNow();
    Save();
}

void LivesManager::GrantOfflineRefills() {
    if (IsFull()) return;
    const DateTime now = Calendar::UtcNow();
    const std::int64_t earned = (now - lastLifeTime) / RefillPeriod;
    // Thousands of years away can only be a damaged time.
    if (earned < 1 || earned > std::numeric_limits<int>::max()) return;

    const int total = SaturatingAdd(lives, static_cast<int>(earned));
    // Unless that fills them, the part of a period that has already run counts toward the next life.
    lastLifeTime = total >= MAX_LIVES ? now : lastLifeTime + earned * RefillPeriod;
    SetLives(total);
}

void LivesManager::Load() {
    lives = std::clamp(SecureSave::GetInt(LIVES_KEY, MAX_LIVES), 0, MAX_LIVES);
    Log::Info("[LivesManager] Loaded lives={}", lives);
    lastLifeTime = ReadTime(LAST_LIFE_KEY).value_or(Calendar::UtcNow());
    unlimitedLivesEndTime = ReadTime(UNLIMITED_END_KEY).value_or(NoWindow);
    candies1Hr = SecureSave::GetInt(INV_1HR_KEY);
    candies2Hr = SecureSave::GetInt(INV_2HR_KEY);
    candies24Hr = SecureSave::GetInt(INV_24HR_KEY);
    if (const auto lastKnownTime = ReadTime(LAST_KNOWN_TIME_KEY)) FollowClockBack(*lastKnownTime);
    PullRefillClockBack();
}

// Turning the clock back neither stalls the refill nor stretches a window: that keeps what it had at the last save.
void LivesManager::FollowClockBack(DateTime lastKnownTime) {
    const DateTime now = Calendar::UtcNow();
    if (now >= lastKnownTime) return;
    Log::Warning("[LivesManager] Clock manipulation detected! Time went backward.");
    lastLifeTime = std::min(lastLifeTime, now);
    unlimitedLivesEndTime = unlimitedLivesEndTime - (lastKnownTime - now);
    if (unlimitedLivesEndTime < now) unlimitedLivesEndTime = NoWindow;
}

// A refill clock more than a period ahead stalls the refill for as long as it is ahead. It comes of a clock put back
// while the game ran, such as a correction from the network, which the check above cannot see, since every save
// writes the time; or of a damaged store. Either way the next life is a period from now, and that is kept.
void LivesManager::PullRefillClockBack() {
    const DateTime now = Calendar::UtcNow();
    if (lastLifeTime - now <= RefillPeriod) return;
    lastLifeTime = now;
    Save();
}

void LivesManager::Save() const {
    SecureSave::SetInt(LIVES_KEY, lives);
    WriteTime(LAST_LIFE_KEY, lastLifeTime);
    WriteTime(UNLIMITED_END_KEY, unlimitedLivesEndTime);
    SecureSave::SetInt(INV_1HR_KEY, candies1Hr);
    SecureSave::SetInt(INV_2HR_KEY, candies2Hr);
    SecureSave::SetInt(INV_24HR_KEY, candies24Hr);
    WriteTime(LAST_KNOWN_TIME_KEY, Calendar::UtcNow());
    Prefs::Save();
}

} // namespace Velloran::Fizzlark
