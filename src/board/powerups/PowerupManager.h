#pragma once

#include <optional>
#include <string_view>

#include "board/powerups/PowerupType.h"
#include "engine/core/SingleInstance.h"

namespace Velloran {
class Label;
}

namespace Velloran::Fizzlark {

/// Keeps how many of each powerup the player owns, and which one is active: at most one, and only within its level.
class PowerupManager : public SingleInstance<PowerupManager> {
public:
    /// Carries the newly active powerup, or nothing when it has been cleared.
    Event<std::optional<PowerupType>> OnPowerupStateChanged;

    /// The hint overlay, made once: a canvas with a label "HintText" somewhere in it. Without one there is no hint.
    Template hintPrefab;

    static bool IsTapBased(PowerupType type) { return !IsCannonBased(type); }
    static bool IsCannonBased(PowerupType type) { return type == PowerupType::Fireball; }

    // ---- The stock. Every change is saved.

    int GetCount(PowerupType type) const;
    /// Never less than zero.
    void SetCount(PowerupType type, int count);
    void AddPowerup(PowerupType type, int amount);
    /// Spends one; false when there is none.
    bool UsePowerup(PowerupType type);

    // ---- The active powerup

    std::optional<PowerupType> ActivePowerup() const { return activePowerup; }
    /// Spends nothing yet. Asking for the active one cancels it, and asking for one that has run out offers an ad.
    void ActivatePowerup(PowerupType type);
    void ClearActivePowerup();
    /// Whether the launcher must leave presses alone: they pick a target, or have just used or cancelled a powerup.
    bool IsBlocking() const;

private:
    static constexpr std::string_view PIN_KEY = "PU_Pin";
    static constexpr std::string_view BOMB_KEY = "PU_Bomb";
    static constexpr std::string_view COLORBALL_KEY = "PU_ColorBall";
    static constexpr std::string_view FIREBALL_KEY = "PU_Fireball";

    static std::string_view KeyFor(PowerupType type);

    void OnCreate() override;
    void OnLateUpdate() override;

    void GiveStartingLoot();
    void CreateHint();
    /// Hides it for none.
    void ShowHint(std::optional<PowerupType> type);
    void OfferAd(PowerupType type);
    void PayAdReward(PowerupType type, int askedInScene);
    void ClearIfActive();

    std::optional<PowerupType> activePowerup;
    Ref<Node> hintCanvasObj;
    Ref<Label> hintText;
    int lastClearedFrame = -10;
    /// Goes up with every scene that is left.
    int sceneNumber = 0;
};

} // namespace Velloran::Fizzlark
