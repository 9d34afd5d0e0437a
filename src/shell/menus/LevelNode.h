#pragma once

#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace Velloran::Fizzlark {

/// One numbered stop on the level map. Every reference is optional.
class LevelNode : public Component {
public:
    int levelNumber = 0;
    Ref<Node> lockOverlay;
    /// Its first three children are the slots; each holds a "Star" and perhaps a "Shadow".
    Ref<Node> starsParent;
    Ref<Label> levelText;
    Ref<Image> bubbleImage;
    SpritePtr starGreySprite;
    SpritePtr starYellowSprite;
    /// Ordinary levels take these in turn.
    std::vector<SpritePtr> bubbleSprites;
    SpritePtr hardLevelSprite;

    void Setup(int level, bool unlocked, bool isHardLevel);
    void RefreshStars();

private:
    void SetupBubble(bool isHardLevel);
    void SetupStars();

    bool isUnlocked = false;
    int earnedStars = 0;
};

} // namespace Velloran::Fizzlark
