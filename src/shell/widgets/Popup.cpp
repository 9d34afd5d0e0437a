/*
 * Runs a popup from its opening to its removal. Enabling it starts a routine that adds the
 * background a frame later; closing it plays the closing animation, fades the background out and,
 * after `CloseSeconds`, destroys or hides the node. `background` and `removal` link the calls: the
 * first keeps a second background from being added, the second lets `Open` call off a close in
 * progress. Hiding the node leads to `OnDisable`, which takes the background away as well.
 */
#include "shell/widgets/Popup.h"

#include "engine/core/Stage.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "rules/panels/PauseManager.h"
#include "services/audio/AudioManager.h"
#include "shell/menus/SettingsManager.h"
#include "shell/widgets/PopupAnimator.h"

namespace Velloran::Fizzlark {
namespace {

constexpr float FadeInSeconds = 0.4f;
constexpr float CloseSeconds = 0.2f;

} // namespace

void Popup::Open() {
    // Left running, `DestroyPopup` would still destroy or hide the reopened popup once its wait is
    // over.
    if (removal.IsRunning()) {
        removal.Stop();
        SwitchAnimation("Close", "Open");
        if (background) background->CrossFadeAlpha(1, FadeInSeconds);
    }
    AddBackground();
}

void Popup::Close() {
    SwitchAnimation("Open", "Close");
    RemoveBackground();
    if (auto* pause = PauseManager::Instance(); pause && pause->pausePanel.Get() == &GetNode()) {
        pause->NotifyPopupClosed();
    }
    if (auto* settings = GetNode().Get<SettingsManager>()) settings->CancelFromPopup();
    // A second `Close` during the wait starts no second routine. An inactive popup skips the wait
    // and, unless it is to be destroyed, stays as it is.
    if (GetNode().IsActiveInTree()) {
        if (!removal.IsRunning()) removal = Run(DestroyPopup());
    } else if (destroyOnClose) {
        GetNode().Destroy();
    }
}

void Popup::OnDisable() {
    if (background) background->GetNode().Destroy();
    if (destroyOnClose) GetNode().Destroy();
}

// The frame gives whoever opened the popup time to put it in its place.
Routine Popup::OpenNextFrame() {
    co_await NextFrame();
    AddBackground();
}

// Real time, as a popup may close while the game is paused.
Routine Popup::DestroyPopup() {
    co_await WaitRealtime(CloseSeconds);
    if (destroyOnClose) {
        GetNode().Destroy();
    } else {
        GetNode().SetActive(false);
    }
}

void Popup::AddBackground() {
    Node* parent = GetNode().Parent();
    if (!useBackground || background || !parent) return;
    Node& sheet = parent->AddChild(std::string(BackgroundName));
    // The new sheet comes last among its siblings; at the popup's own index it lies behind the
    // popup instead of covering it.
    sheet.SetSiblingIndex(GetNode().SiblingIndex());
    background = sheet.Add<Image>();
    background->GetRect().Stretch();
    background->color = backgroundColor;
    background->SetDrawnAlpha(0);
    background->CrossFadeAlpha(1, FadeInSeconds);
    sheet.Add<Button>().Bind(*this, &Popup::OnBackgroundClicked);
}

void Popup::RemoveBackground() {
    if (background) background->CrossFadeAlpha(0, CloseSeconds);
}

void Popup::OnBackgroundClicked() {
    // The second tap of a double tap that opened the popup would close it again.
    if (!closeOnBackgroundClick || IsOpening()) return;
    if (auto* audio = AudioManager::Instance()) audio->PlayButton();
    Close();
}

bool Popup::IsOpening() const {
    const auto* animator = GetNode().Get<Animator>();
    // The state's name is not enough, as "Open" can still be the current state once it has played
    // to its end.
    if (animator && animator->IsLive() && animator->CurrentState() == "Open" && animator->NormalizedTime() < 1) {
        return true;
    }
    const auto* grower = GetNode().Get<PopupAnimator>();
    return grower && grower->IsLive() && grower->IsAnimating();
}

void Popup::SwitchAnimation(std::string_view current, std::string_view next) {
    auto* animator = GetNode().Get<Animator>();
    if (animator && animator->IsLive() && animator->CurrentState() == current) animator->Play(next);
}

Canvas* FindMainCanvas() {
    const Node* named = Stage::FindNode("Canvas");
    Canvas* canvas = named ? named->Get<Canvas>() : nullptr;
    return canvas ? canvas : Stage::Find<Canvas>();
}

void ClosePanel(Node& panel) {
    if (auto* popup = panel.GetInParents<Popup>()) {
        popup->Close();
    } else {
        panel.SetActive(false);
    }
}

} // namespace Velloran::Fizzlark
