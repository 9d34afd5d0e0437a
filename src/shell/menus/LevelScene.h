#pragma once

#include <string_view>

#include "engine/core/Component.h"

namespace Velloran {
class Animator;
class Label;
} // namespace Velloran

namespace Velloran::Fizzlark {

/// A browser of three pages of levels, turned by two buttons.
class LevelScene : public Component {
public:
    static constexpr int numLevelIndexes = 3;

    /// Each has an `AnimatedButton` and two images: its face, then its arrow.
    Ref<Node> prevLevelButton;
    Ref<Node> nextLevelButton;
    /// Its animator turns the pages: "Animation1" and "Animation2" forwards, "Animation3" and "Animation4" back.
    Ref<Node> levelGroup;
    Ref<Label> levelText;

    void ShowPreviousLevels();
    void ShowNextLevels();

    void EnablePrevLevelButton() { SetUsable(*prevLevelButton, true); }
    void DisablePrevLevelButton() { SetUsable(*prevLevelButton, false); }
    void EnableNextLevelButton() { SetUsable(*nextLevelButton, true); }
    void DisableNextLevelButton() { SetUsable(*nextLevelButton, false); }
    void SetLevelText(int level);

private:
    void OnCreate() override;

    static void SetUsable(Node& button, bool usable);
    void TurnTo(int index, std::string_view animation);

    int currentLevelIndex = 0;
    Ref<Animator> animator;
};

} // namespace Velloran::Fizzlark
