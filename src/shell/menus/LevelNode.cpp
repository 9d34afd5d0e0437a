/*
 * Draws one map stop from its level number, lock state and stored stars. Setup keeps the number
 * and the lock state, and RefreshStars works from them, so Setup has to come first. After that,
 * RefreshStars alone brings the stars up to date.
 */
#include "shell/menus/LevelNode.h"

#include "engine/ui/Button.h"
#include "rules/referee/GameManager.h"
#include "shell/menus/LevelSelectManager.h"
#include "shell/widgets/PopupOpener.h"

namespace Velloran::Fizzlark {

void LevelNode::Setup(int level, bool unlocked, bool isHardLevel) {
    levelNumber = level;
    isUnlocked = unlocked;

    if (lockOverlay) lockOverlay->SetActive(!unlocked);
    if (levelText) {
        levelText->GetNode().SetActive(unlocked);
        if (unlocked) levelText->SetText(std::to_string(level));
    }
    if (starsParent) starsParent->SetActive(unlocked);
    RefreshStars();
    if (bubbleImage) SetupBubble(isHardLevel);

    if (auto* button = GetNode().Get<Button>()) button->interactable = unlocked;
    // The map opens the start panel itself.
    if (auto* opener = GetNode().Get<PlayPopupOpener>()) opener->SetEnabled(false);
}

void LevelNode::RefreshStars() {
    earnedStars = LevelSelectManager::StoredStars(levelNumber);
    if (starsParent && isUnlocked) SetupStars();
}

void LevelNode::SetupBubble(bool isHardLevel) {
    if (isHardLevel && hardLevelSprite) {
        bubbleImage->sprite = hardLevelSprite;
    } else if (!bubbleSprites.empty()) {
        // Levels count from 1 and sprites from 0: with four sprites, level 1 takes sprite 0 and
        // level 5 wraps round to it again.
        bubbleImage->sprite = bubbleSprites[(static_cast<std::size_t>(levelNumber) - 1) % bubbleSprites.size()];
    } else {
        return;
    }
    // Removes any tint, so the new sprite shows in its own colours.
    bubbleImage->color = Colors::White;
}

void LevelNode::SetupStars() {
    // A parent with fewer children than the full number of stars just has fewer slots drawn.
    for (int i = 0; i < std::min(GameManager::FullStars, starsParent->ChildCount()); ++i) {
        const Node& slot = starsParent->Child(i);
        if (Node* shadow = slot.FindChild("Shadow")) shadow->SetActive(true);
        Node* star = slot.FindChild("Star");
        if (!star) continue;
        star->SetActive(true);
        // With two stars earned, slots 0 and 1 are yellow and slot 2 is grey. A sprite that is not
        // set leaves the image as it was.
        const SpritePtr& sprite = i < earnedStars ? starYellowSprite : starGreySprite;
        if (auto* image = star->Get<Image>(); image && sprite) image->sprite = sprite;
    }
}

} // namespace Velloran::Fizzlark
