/*
 * Sets up one level button and fills in its stored score and stars. Initialize has to come first:
 * until then isUnlocked is false and OnClicked ignores presses. Each part is checked before use,
 * so a button may lack a label, lock or star.
 */
#include "shell/widgets/LevelSelectButton.h"

#include <fmt/core.h>

#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "services/audio/AudioManager.h"

namespace Velloran::Fizzlark {
namespace {

constexpr Color LockedFace{0.5f, 0.5f, 0.5f, 0.6f};
constexpr Color LockedNumber{0.5f, 0.5f, 0.5f, 1};

} // namespace

void LevelSelectButton::Initialize(int level, bool unlocked, std::function<void()> onClickCallback) {
    onPressed = std::move(onClickCallback);
    levelNumber = level;
    isUnlocked = unlocked;

    if (levelNumberText) levelNumberText->SetText(std::to_string(level));
    if (lockIcon) lockIcon->GetNode().SetActive(!unlocked);
    // Needs levelNumber set above, since the keys are built from it: level 7 reads "Level_7_Score"
    // and "Level_7_Stars".
    LoadProgress();
    if (button) {
        button->interactable = unlocked;
        // A button that is set up again must not answer one press twice.
        button->Clicked.Detach(*this);
        button->Clicked.Attach(*this, &LevelSelectButton::OnClicked);
    }
    if (!unlocked) GreyOut();
}

void LevelSelectButton::LoadProgress() {
    const int score = Prefs::GetInt(fmt::format("Level_{}_Score", levelNumber));
    // A score of zero shows as blank, not as "0".
    if (bestScoreText) bestScoreText->SetText(score > 0 ? std::to_string(score) : "");

    const int stars = Prefs::GetInt(fmt::format("Level_{}_Stars", levelNumber));
    for (int index = 0; const Ref<Image>& star : starImages) {
        // With 2 stars stored, indexes 0 and 1 are filled and 2 is empty. An absent image still
        // uses up its index.
        if (star) star->color = index < stars ? starFilledColor : starEmptyColor;
        ++index;
    }
}

void LevelSelectButton::GreyOut() {
    if (auto* face = button ? button->GetNode().Get<Image>() : nullptr) face->color = LockedFace;
    if (levelNumberText) levelNumberText->color = LockedNumber;
}

void LevelSelectButton::OnClicked() {
    if (!isUnlocked) return;
    if (auto* audio = AudioManager::Instance()) audio->PlayButton();
    // A copy, since the callback may initialise the button anew.
    if (const auto callback = onPressed) callback();
}

} // namespace Velloran::Fizzlark
