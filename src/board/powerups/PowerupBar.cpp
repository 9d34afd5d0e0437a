/*
 * Ties four buttons and their count labels to PowerupManager, which holds all the state. A press
 * goes to the manager, and its state event comes back to redraw the labels. The slot table pairs
 * type, button and label, so the rest of the code can loop over it.
 */
#include "board/powerups/PowerupBar.h"

#include "board/powerups/PowerupManager.h"
#include "services/audio/AudioManager.h"

namespace Velloran::Fizzlark {

std::array<PowerupBar::Slot, AllPowerups.size()> PowerupBar::Slots() const {
    return {{
        {PowerupType::Pin, pinButton, pinCount},
        {PowerupType::Bomb, bombButton, bombCount},
        {PowerupType::ColorBall, colorBallButton, colorBallCount},
        {PowerupType::Fireball, fireballButton, fireballCount},
    }};
}

void PowerupBar::OnStart() {
    for (const Slot& slot : Slots()) {
        // The type is captured by value, since the slot goes when the loop ends but the handler
        // lives on.
        if (slot.button) slot.button->Clicked.Attach(*this, [this, type = slot.type] { Activate(type); });
    }
    if (auto* powerups = PowerupManager::Instance()) {
        powerups->OnPowerupStateChanged.Attach(*this, &PowerupBar::OnStateChanged);
    }
    // The event tells only of later changes, so the first counts are read here.
    RefreshCounts();
}

void PowerupBar::Activate(PowerupType type) {
    auto* powerups = PowerupManager::Instance();
    if (!powerups) return;
    if (auto* audio = AudioManager::Instance()) audio->PlayButton();
    powerups->ActivatePowerup(type);
}

void PowerupBar::RefreshCounts() {
    const auto* powerups = PowerupManager::Instance();
    if (!powerups) return;
    for (const Slot& slot : Slots()) SetLabel(slot, powerups->GetCount(slot.type));
}

void PowerupBar::SetLabel(const Slot& slot, int count) {
    if (slot.label) {
        slot.label->SetText(count > 0 ? std::to_string(count) : "AD");
        slot.label->color = count > 0 ? Colors::White : Colors::Yellow;
    }
    // An empty slot is not greyed out: it is the way to the ad.
    if (slot.button) {
        slot.button->interactable = true;
        if (slot.button->target) slot.button->target->SetAlpha(1);
    }
}

} // namespace Velloran::Fizzlark
