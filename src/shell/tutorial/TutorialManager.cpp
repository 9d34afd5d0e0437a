/*
 * Shows one popup the first time a listed level is entered. OnStart checks the list and the
 * level's stored flag, and ShowHint sets that flag, spawns the popup and swaps in the hint's text.
 */
#include "shell/tutorial/TutorialManager.h"

#include <algorithm>

#include "board/level/LevelData.h"
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "shell/widgets/Popup.h"

namespace Velloran::Fizzlark {

void TutorialManager::OnStart() {
    const int level = SelectedLevel();
    if (std::ranges::find(tutorialLevels, level) == tutorialLevels.end()) return;
    const std::string key = fmt::format("TutorialShown_Level_{}", level);
    if (Prefs::GetInt(key) == 0) Run(ShowHint(key, level));
}

Routine TutorialManager::ShowHint(std::string key, int level) {
    co_await NextFrame();
    // Stored before the prefab and the canvas are checked, so a level whose popup could not be
    // spawned is not tried again.
    Prefs::SetInt(key, 1);
    Prefs::Save();
    if (!tutorialPrefab) co_return;
    const Canvas* canvas = FindMainCanvas();
    if (!canvas) {
        Log::Warning("[TutorialManager] No Canvas found to spawn tutorial!");
        co_return;
    }

    const Node& popup = canvas->GetNode().Instantiate(tutorialPrefab);
    const Node* text = popup.FindChild("Text");
    if (!text) text = popup.FindChild("Popup - Basic/Text");
    const std::string_view hint = level == Hints::FirstLevel ? Hints::Matching : Hints::ObstacleOf(level);
    // A popup without a label still shows, with its own text.
    if (Label* label = text ? text->Get<Label>() : nullptr; label && !hint.empty()) label->SetText(hint);
}

} // namespace Velloran::Fizzlark
