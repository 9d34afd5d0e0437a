/*
 * Puts numbers into text labels from two separate sources: the move limit comes from a level's
 * data, and the stock counts come from PowerupManager.
 */
#include "board/powerups/LevelStartPowerups.h"

#include "board/level/LevelData.h"
#include "board/powerups/PowerupManager.h"
#include "engine/core/Log.h"

namespace Velloran::Fizzlark {
namespace {

/// Shown for a level that names no limit of its own.
constexpr int DefaultMoves = 40;

void ShowNumber(const Ref<Label>& label, int number) {
    if (label) label->SetText(std::to_string(number));
}

} // namespace

void LevelStartPowerups::Setup(int levelNumber) {
    const std::optional<LevelData> level = ReadLevel(levelNumber);
    // A level that cannot be read leaves the moves label with its old text.
    if (!level) {
        Log::Warning("[LevelStartPowerups] Could not find LevelData for level {}", levelNumber);
        return;
    }
    // A limit of 0 or less counts as none: 0 shows 40, while 25 shows 25.
    ShowNumber(movesText, level->maxMoves > 0 ? level->maxMoves : DefaultMoves);
}

void LevelStartPowerups::RefreshCounts() {
    const auto* powerups = PowerupManager::Instance();
    if (!powerups) return;
    ShowNumber(pinText, powerups->GetCount(PowerupType::Pin));
    ShowNumber(bombText, powerups->GetCount(PowerupType::Bomb));
    ShowNumber(colorBallText, powerups->GetCount(PowerupType::ColorBall));
    ShowNumber(fireballText, powerups->GetCount(PowerupType::Fireball));
}

} // namespace Velloran::Fizzlark
