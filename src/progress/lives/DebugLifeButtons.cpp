/*
 * Hooks debug actions to the button on the same node; without a button or a lives manager, nothing
 * happens.
 */
#include "progress/lives/DebugLifeButtons.h"

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/ui/Button.h"
#include "progress/lives/LivesManager.h"

namespace Velloran::Fizzlark {
namespace {

void SpendLife() {
    auto* lives = LivesManager::Instance();
    if (!lives) return;
    // True during an unlimited window as well, though the count then stays put.
    const bool spent = lives->SpendLife();
    Log::Info("[DEBUG] SpendLife={}, Remaining={}", BoolText(spent), lives->Lives());
}

void GrantHour() {
    auto* lives = LivesManager::Instance();
    if (!lives) return;
    lives->GrantUnlimitedLives(LivesManager::OneHour);
    // With 90 minutes left the total becomes 150, but with 20 left it becomes 60.
    const std::chrono::duration<double, std::chrono::minutes::period> total = lives->TimeUntilUnlimitedEnds();
    Log::Info("[DEBUG] Granted 1hr unlimited! Total unlimited time: {:.0f} minutes", total.count());
}

} // namespace

void DebugSpendLife::OnStart() {
    if (auto* button = GetNode().Get<Button>()) button->Clicked.Attach(*this, SpendLife);
}

void DebugUnlimitedLives::OnStart() {
    if (auto* button = GetNode().Get<Button>()) button->Clicked.Attach(*this, GrantHour);
}

} // namespace Velloran::Fizzlark
