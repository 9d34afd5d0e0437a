/*
 * Mirrors the manager's active powerup, reading it once at the start because the event reports
 * only later changes.
 */
#include "board/powerups/PowerupHighlight.h"

#include "board/powerups/PowerupManager.h"

namespace Velloran::Fizzlark {

void PowerupHighlight::OnStart() {
    auto* powerups = PowerupManager::Instance();
    if (!powerups) return;
    powerups->OnPowerupStateChanged.Attach(*this, &PowerupHighlight::Show);
    Show(powerups->ActivePowerup());
}

} // namespace Velloran::Fizzlark
