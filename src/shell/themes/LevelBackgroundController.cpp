/*
 * Runs a level's data through a chain of lookups and puts the first sprite found on the renderer.
 * For each key the scene's own entries are tried before the picture folder, so an entry can
 * replace a picture of the same name.
 */
#include "shell/themes/LevelBackgroundController.h"

#include <fmt/core.h>

#include "board/level/LevelData.h"
#include "engine/core/Node.h"
#include "engine/core/Strings.h"
#include "rules/referee/GameManager.h"
#include "shell/fitting/FullscreenBackground.h"

namespace Velloran::Fizzlark {
namespace {

constexpr int LevelsPerBackground = 5;

// Five levels share a background: levels 1 to 5 give "bg_1", and level 6 gives (6 - 1) / 5 + 1 =
// 2, so "bg_2". A level below 1 counts as 1.
std::string KeyForCurrentLevel() {
    const GameManager* referee = GameManager::Instance();
    const int level = referee ? referee->CurrentLevel() : SelectedLevel();
    return fmt::format("bg_{}", (std::max(level, 1) - 1) / LevelsPerBackground + 1);
}

} // namespace

void LevelBackgroundController::OnCreate() {
    if (!targetRenderer) targetRenderer = GetNode().Get<SpriteRenderer>();
    if (!fullscreenFitter) fullscreenFitter = GetNode().Get<FullscreenBackground>();
}

void LevelBackgroundController::ApplyForLevel(const LevelData& data) {
    if (!targetRenderer) return;
    SpritePtr sprite = Choose(data);
    if (!sprite) return;
    targetRenderer->sprite = std::move(sprite);
    // Follows the sprite change, so that the fitter works with the new picture.
    if (fullscreenFitter) fullscreenFitter->ApplyNow();
}

SpritePtr LevelBackgroundController::Choose(const LevelData& data) const {
    SpritePtr sprite = data.background.empty() ? nullptr : ByKey(data.background);
    if (!sprite) sprite = ByKey(KeyForCurrentLevel());
    if (!sprite) sprite = ByDifficulty(data.difficulty);
    if (!sprite && !backgrounds.empty()) sprite = backgrounds.front().sprite;
    return sprite;
}

SpritePtr LevelBackgroundController::ByKey(std::string_view key) const {
    for (const BackgroundEntry& entry : backgrounds) {
        // A listed key decides even when its entry has no sprite; the folder is then not tried.
        if (EqualsIgnoreCase(entry.key, key)) return entry.sprite;
    }
    // The key comes from a level file; one that climbs out of the folder finds nothing.
    return FindSprite(fmt::format("Backgrounds/{}", key));
}

SpritePtr LevelBackgroundController::ByDifficulty(std::string_view difficulty) const {
    const std::string tier = ToLower(Trim(difficulty));
    if (tier == "tutorial") return tutorialFallback;
    if (tier == "easy") return easyFallback ? easyFallback : tutorialFallback;
    if (tier == "medium") return mediumFallback ? mediumFallback : easyFallback;
    if (tier == "hard") return hardFallback ? hardFallback : mediumFallback;
    if (tier == "expert") return expertFallback ? expertFallback : hardFallback;
    // An unknown tier gives null, which sends `Choose` on to the first listed entry.
    return nullptr;
}

} // namespace Velloran::Fizzlark
