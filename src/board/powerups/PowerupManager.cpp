/*
 * Holds the saved stock and the single active powerup, and tells listeners of each change through
 * one event. Activating only selects: the powerup that does the work calls UsePowerup to spend
 * one, then ClearActivePowerup. With an empty stock the request becomes a rewarded ad, whose
 * callback adds one and tries the activation again. The end of a level or the unloading of a scene
 * clears the selection.
 */
#include "board/powerups/PowerupManager.h"

#include "board/powerups/FireballPowerup.h"
#include "board/powerups/TapPowerup.h"
#include "engine/core/Log.h"
#include "engine/core/Stage.h"
#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Label.h"
#include "rules/referee/GameManager.h"
#include "services/ads/AdManager.h"
#include "services/analytics/CustomAnalyticsManager.h"

namespace Velloran::Fizzlark {
namespace {

constexpr std::string_view StartingLootKey = "PU_StartingLootGiven";

std::string_view HintFor(PowerupType type) {
    switch (type) {
        case PowerupType::Bomb: return "Tap to burst a block of bubbles!";
        case PowerupType::ColorBall: return "Tap a bubble to clear all other bubbles of its colour!";
        case PowerupType::Fireball: return "Shoot to clear a path!";
        default: return "Tap a bubble to pin it!";
    }
}

bool IsLevelOver() {
    const auto* referee = GameManager::Instance();
    return referee && referee->IsGameOver();
}

} // namespace

// The default serves Pin. A new type needs a case of its own, or it would share Pin's stock.
std::string_view PowerupManager::KeyFor(PowerupType type) {
    switch (type) {
        case PowerupType::Bomb: return BOMB_KEY;
        case PowerupType::ColorBall: return COLORBALL_KEY;
        case PowerupType::Fireball: return FIREBALL_KEY;
        default: return PIN_KEY;
    }
}

void PowerupManager::OnCreate() {
    // A copy that fails to claim the instance stops here, so it adds no powerups and listens to no
    // scenes.
    if (!ClaimInstance(Lifetime::Run)) return;
    GetNode().GetOrAdd<PinPowerup>();
    GetNode().GetOrAdd<BombPowerup>();
    GetNode().GetOrAdd<ColorBallPowerup>();
    GetNode().GetOrAdd<FireballPowerup>();
    GiveStartingLoot();
    CreateHint();
    Stage::SceneUnloaded().Attach(*this, [this](const std::string&) {
        // Counted before clearing, so that a reward asked for in the old scene no longer matches.
        ++sceneNumber;
        ClearIfActive();
    });
}

void PowerupManager::OnLateUpdate() {
    // LateUpdate follows Update and the due routines, so a level that ends in either loses its
    // active powerup in the same frame.
    if (IsLevelOver()) ClearIfActive();
}

void PowerupManager::GiveStartingLoot() {
    // A flag of its own is needed because a stock of zero may also mean that the player has used
    // everything up.
    if (Prefs::GetInt(StartingLootKey) != 0) return;
    SetCount(PowerupType::Pin, 4);
    SetCount(PowerupType::Bomb, 2);
    SetCount(PowerupType::ColorBall, 1);
    SetCount(PowerupType::Fireball, 1);
    Prefs::SetInt(StartingLootKey, 1);
    Prefs::Save();
}

void PowerupManager::CreateHint() {
    if (!hintPrefab) return;
    hintCanvasObj = GetNode().Instantiate(hintPrefab);
    hintCanvasObj->SetName("PowerupHintCanvas");
    if (Node* words = hintCanvasObj->FindDescendant("HintText")) hintText = words->Get<Label>();
    hintCanvasObj->SetActive(false);
}

void PowerupManager::ShowHint(std::optional<PowerupType> type) {
    if (!hintCanvasObj) return;
    if (type && hintText) hintText->SetText(HintFor(*type));
    hintCanvasObj->SetActive(type.has_value());
}

int PowerupManager::GetCount(PowerupType type) const {
    return std::max(Prefs::GetInt(KeyFor(type)), 0);
}

void PowerupManager::SetCount(PowerupType type, int count) {
    Prefs::SetInt(KeyFor(type), std::max(count, 0));
    Prefs::Save();
}

void PowerupManager::AddPowerup(PowerupType type, int amount) {
    // The sum stops at the integer limit instead of wrapping, and SetCount stops it at zero: 3
    // plus -5 is stored as 0.
    SetCount(type, SaturatingAdd(GetCount(type), amount));
}

bool PowerupManager::UsePowerup(PowerupType type) {
    const int count = GetCount(type);
    if (count <= 0) return false;
    SetCount(type, count - 1);
    Log::Info("[PowerupManager] Used {}, remaining: {}", PowerupName(type), count - 1);
    return true;
}

void PowerupManager::ActivatePowerup(PowerupType type) {
    // Ad rewards pass through here too, so one that arrives while time stands still is added to
    // the stock but not activated.
    if (Time::Scale() == 0 || IsLevelOver()) return;
    if (activePowerup == type) {
        Log::Info("[PowerupManager] Cancelling {}", PowerupName(type));
        ClearActivePowerup();
        return;
    }
    if (GetCount(type) <= 0) {
        OfferAd(type);
        return;
    }
    Log::Info("[PowerupManager] Activating {}", PowerupName(type));
    // Switching straight from Pin to Bomb raises one event, carrying Bomb, with no clearing in
    // between. Listeners must therefore treat another type as their own end.
    activePowerup = type;
    ShowHint(type);
    OnPowerupStateChanged.Raise(type);
}

void PowerupManager::OfferAd(PowerupType type) {
    Log::Info("[PowerupManager] Count is 0. Triggering Rewarded Ad for {}", PowerupName(type));
    auto* ads = AdManager::Instance();
    if (!ads) return;
    // The callback may outlive this object, so it holds a Ref and checks it. The scene number is
    // copied now, to be compared when the reward comes.
    ads->ShowRewarded([self = Ref(this), type, askedIn = sceneNumber] {
        if (self) self->PayAdReward(type, askedIn);
    });
}

void PowerupManager::PayAdReward(PowerupType type, int askedInScene) {
    if (auto* analytics = CustomAnalyticsManager::Instance()) {
        analytics->TrackAdWatched(fmt::format("Powerup_{}", PowerupName(type)));
    }
    AddPowerup(type, 1);
    // A reward can be late. The player keeps it, but it must not switch itself on in a menu or another level.
    if (askedInScene == sceneNumber) ActivatePowerup(type);
}

void PowerupManager::ClearActivePowerup() {
    // Logged before the reset, which would leave no name to print.
    Log::Info("[PowerupManager] Clearing active powerup (was {})", PowerupName(activePowerup));
    activePowerup.reset();
    lastClearedFrame = Time::Frame();
    ShowHint(std::nullopt);
    OnPowerupStateChanged.Raise(std::nullopt);
}

void PowerupManager::ClearIfActive() {
    // Without this test, a finished level would raise the event and renew the launcher's block in
    // every frame.
    if (activePowerup) ClearActivePowerup();
}

bool PowerupManager::IsBlocking() const {
    // A clear in frame 100 blocks frames 100 and 101, and presses count again from 102, so the
    // press that used or cancelled a powerup does not also fire a shot. The fireball does not
    // block while active, since it needs the launcher.
    return Time::Frame() <= lastClearedFrame + 1 || (activePowerup && IsTapBased(*activePowerup));
}

} // namespace Velloran::Fizzlark
