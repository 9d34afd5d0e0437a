/*
 * Fills the profile screen from the stores and saves the name and avatar chosen there.
 * LoadProfileData reads every value again at each opening, while a choice of avatar is stored
 * first and then raised as OnAvatarChanged. Followers elsewhere take the stored index when they
 * are enabled and the event after that, so they agree with the profile whether or not they were
 * active at the time of the choice.
 */
#include "progress/profile/ProfileManager.h"

#include <fmt/core.h>

#include "engine/core/Clock.h"
#include "engine/core/Strings.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextField.h"
#include "progress/lives/LivesManager.h"
#include "progress/store/SecureSave.h"
#include "progress/wallet/EconomyManager.h"
#include "services/audio/AudioManager.h"

namespace Velloran::Fizzlark {
namespace {

constexpr std::string_view DefaultUsername = "Username";

// Stands in for HasUnlimitedLives when there is no LivesManager. An end time that cannot be parsed
// counts as no window.
bool IsStoredWindowOpen() {
    const auto end = ParseIsoTime(SecureSave::GetString(LivesManager::UNLIMITED_END_KEY));
    return end && Calendar::UtcNow() < end->time;
}

// Gives "3/5", or "∞/5" during a window. Without a manager the stored count is shown as it stands,
// with no refills worked out, and a missing count reads as full.
std::string LivesText() {
    constexpr int Most = LivesManager::MAX_LIVES;
    const auto* manager = LivesManager::Instance();
    if (manager ? manager->HasUnlimitedLives() : IsStoredWindowOpen()) return fmt::format("∞/{}", Most);
    return fmt::format("{}/{}", manager ? manager->Lives() : SecureSave::GetInt(LivesManager::LIVES_KEY, Most), Most);
}

/// When no date is stored, the membership begins now.
DateTime MemberSince() {
    const std::int64_t ticks = ParseInt64(SecureSave::GetString(ProfileManager::FirstLaunchKey)).value_or(0);
    // Zero stands for a missing or unreadable date, and ticks that make no valid DateTime are
    // turned down too; either way a new date is stored below.
    if (const auto stored = DateTime::FromTicks(ticks); stored && ticks != 0) return *stored;

    const DateTime now = Calendar::LocalNow();
    SecureSave::SetString(ProfileManager::FirstLaunchKey, std::to_string(now.Ticks()));
    Prefs::Save();
    return now;
}

// Counts whole days only: 47 hours give 1. Both ends are local time, because the stored ticks are.
std::int64_t MemberDays() {
    const DateTime since = MemberSince();
    // The clock may have been put back since then.
    return std::chrono::floor<std::chrono::days>(std::max(Calendar::LocalNow() - since, TimeSpan::zero())).count();
}

// An index with no sprite leaves the present picture alone.
void ShowAvatar(Image* image, const std::vector<SpritePtr>& sprites, int index) {
    if (image && index >= 0 && index < std::ssize(sprites)) image->sprite = sprites[static_cast<std::size_t>(index)];
}

} // namespace

void ProfileManager::LoadProfileData() {
    if (coinsText) coinsText->SetText(std::to_string(EconomyManager::GetCoins()));
    if (livesText) livesText->SetText(LivesText());
    if (winsText) winsText->SetText(std::to_string(SecureSave::GetInt(WinsKey)));
    if (lossesText) lossesText->SetText(std::to_string(SecureSave::GetInt(LossesKey)));
    if (usernameInput) {
        // Cleared before the text is set, so that filling the field cannot save it back, and so
        // that a second opening does not attach SaveUsername twice. This drops every other
        // listener as well.
        usernameInput->EditEnded.Clear();
        usernameInput->SetText(SecureSave::GetString(UsernameKey, DefaultUsername));
        usernameInput->EditEnded.Attach(*this, &ProfileManager::SaveUsername);
    }
    const std::int64_t days = MemberDays();
    if (memberSinceText) memberSinceText->SetText(fmt::format("Member for {} days.", days));
    UpdateAvatarImage(SecureSave::GetInt(AvatarKey));
}

void ProfileManager::SaveUsername(const std::string& newName) {
    // An empty name is stored as the default. The field itself shows that only at the next load.
    SecureSave::SetString(UsernameKey, newName.empty() ? DefaultUsername : newName);
    Prefs::Save();
}

void ProfileManager::SelectAvatar(int index) {
    SecureSave::SetInt(AvatarKey, index);
    Prefs::Save();
    UpdateAvatarImage(index);
    // Raised after the index is stored, so a listener that reads the store finds the new choice.
    OnAvatarChanged.Raise(index);
    if (auto* audio = AudioManager::Instance()) audio->PlayButton();
}

void ProfileManager::UpdateAvatarImage(int index) {
    ShowAvatar(mainAvatarImage.Get(), avatarSprites, index);
}

void AvatarFollower::OnEnable() {
    ProfileManager::OnAvatarChanged.Attach(*this, &AvatarFollower::UpdateAvatar);
    // The event tells of changes only; a choice made while this was disabled has to come from the
    // store.
    UpdateAvatar(SecureSave::GetInt(ProfileManager::AvatarKey));
}

void ProfileButtonUpdater::UpdateAvatar(int index) {
    ShowAvatar(buttonAvatarImage.Get(), avatarSprites, index);
}

void AvatarMarker::UpdateAvatar(int index) {
    // An index out of range keeps the marks as they are instead of hiding them all.
    if (index < 0 || index >= std::ssize(marks)) return;
    for (int avatar = 0; const Ref<Node>& mark : marks) mark->SetActive(avatar++ == index);
}

} // namespace Velloran::Fizzlark
