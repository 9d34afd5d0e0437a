/*
 * Passes the player's answer to the referee, as extra moves or as a loss. The sound, the analytics
 * and the referee are each skipped when they have no instance, but the panel is hidden either way.
 */
#include "rules/panels/OutOfMovesPanel.h"

#include "rules/referee/GameManager.h"
#include "services/analytics/CustomAnalyticsManager.h"
#include "services/audio/AudioManager.h"

namespace Velloran::Fizzlark {

void OutOfMovesPanel::WatchAdForMoves() {
    if (auto* audio = AudioManager::Instance()) audio->PlayButton();
    if (auto* analytics = CustomAnalyticsManager::Instance()) analytics->TrackAdWatched("OutOfMoves_5Extra");
    if (auto* referee = GameManager::Instance()) referee->GrantExtraMoves(GameManager::ExtraMoves);
    GetNode().SetActive(false);
}

void OutOfMovesPanel::GiveUp() {
    if (auto* audio = AudioManager::Instance()) audio->PlayButton();
    // Hidden before the loss is triggered, so this panel is out of the way of whatever the loss
    // brings up.
    GetNode().SetActive(false);
    if (auto* referee = GameManager::Instance()) referee->TriggerLose(false);
}

} // namespace Velloran::Fizzlark
