#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Velloran {
class Button;
class Image;
class Label;
} // namespace Velloran

namespace Velloran::Fizzlark {

/// A numbered level button with a lock, the best score and the stars. It is inert until initialised.
class LevelSelectButton : public Component {
public:
    Ref<Label> levelNumberText;
    Ref<Image> lockIcon;
    std::vector<Ref<Image>> starImages;
    Ref<Label> bestScoreText;
    Ref<Button> button;
    Color starFilledColor = Colors::Yellow;
    Color starEmptyColor{0.3f, 0.3f, 0.3f, 0.5f};

    void Initialize(int level, bool unlocked, std::function<void()> onClickCallback);

private:
    void LoadProgress();
    void GreyOut();
    void OnClicked();

    int levelNumber = 0;
    bool isUnlocked = false;
    std::function<void()> onPressed;
};

} // namespace Velloran::Fizzlark
