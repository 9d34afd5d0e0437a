/*
 * Moves the current page by one, held between the first and the last, then brings the page label,
 * the animation and the arrows into line with it. Both directions share TurnTo for this.
 */
#include "shell/menus/LevelScene.h"

#include <fmt/core.h>

#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "shell/widgets/AnimatedButton.h"

namespace Velloran::Fizzlark {
namespace {

constexpr int FirstPage = 0;
constexpr int LastPage = LevelScene::numLevelIndexes - 1;
constexpr float FadedArrow = 40.0f / 255;

} // namespace

void LevelScene::OnCreate() {
    if (levelGroup) animator = levelGroup->Get<Animator>();
}

void LevelScene::ShowPreviousLevels() {
    const int index = std::max(currentLevelIndex - 1, FirstPage);
    // An end page has its own animation, so the choice goes by the page reached, not the page
    // left.
    TurnTo(index, index == FirstPage ? "Animation4" : "Animation3");
}

void LevelScene::ShowNextLevels() {
    const int index = std::min(currentLevelIndex + 1, LastPage);
    TurnTo(index, index == LastPage ? "Animation2" : "Animation1");
}

void LevelScene::TurnTo(int index, std::string_view animation) {
    currentLevelIndex = index;
    SetLevelText(index + 1);
    // A repeated press at an end page asks for the state the animator is already in, which must
    // not start over.
    if (animator && animator->CurrentState() != animation) animator->Play(animation);

    // An end page switches off only its own button. The other needs no change, because with three
    // pages and single steps an end is reached from the middle page, which turns both on.
    if (index == FirstPage) {
        DisablePrevLevelButton();
    } else if (index == LastPage) {
        DisableNextLevelButton();
    } else {
        EnablePrevLevelButton();
        EnableNextLevelButton();
    }
}

void LevelScene::SetLevelText(int level) {
    if (levelText) levelText->SetText(fmt::format("{}/{}", level, numLevelIndexes));
}

void LevelScene::SetUsable(Node& button, bool usable) {
    // The order of the images in the tree matters here, and at() throws when the button has fewer
    // than two.
    const std::vector<Image*> images = button.GetAllInTree<Image>();
    images.at(1)->SetAlpha(usable ? 1 : FadedArrow);
    images.at(0)->SetAlpha(usable ? 1 : 0);
    Ref(button.Get<AnimatedButton>())->interactable = usable;
}

} // namespace Velloran::Fizzlark
