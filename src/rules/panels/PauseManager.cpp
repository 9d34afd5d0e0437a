/*
 * Stops time by setting its scale to 0 while pausePanel is up, and starts it again on resuming.
 * Closing takes one of three ways: the panel's own Popup, else its "Close" animation, else plain
 * hiding. LiftPause runs before any of them, so the level already moves while the panel is on its
 * way out. The closing handle lets a new pause call off an animation that would otherwise hide the
 * panel again.
 */
#include "rules/panels/PauseManager.h"

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "rules/referee/GameManager.h"
#include "services/audio/AudioManager.h"
#include "shell/widgets/Popup.h"

namespace Velloran::Fizzlark {

bool PauseManager::HasAnimState(const Animator* animator, std::string_view stateName) {
    return animator && animator->HasState(stateName);
}

void PauseManager::OnCreate() {
    ReplaceInstance();
    // Pausing sets the time scale to 0, which would hold animators that run on scaled time.
    for (Animator* animator : GetNode().GetAllInTree<Animator>(Search::All)) animator->realTime = true;
    if (!pausePanel) return;
    pauseAnimator = pausePanel->Get<Animator>();
    if (auto* popup = pausePanel->Get<Popup>()) {
        popup->closeOnBackgroundClick = false;
        // The same panel serves each pause, so closing must not destroy it.
        popup->destroyOnClose = false;
    }
    pausePanel->SetActive(false);
}

void PauseManager::OnStart() {
    if (resumeButton) resumeButton->Clicked.Attach(*this, &PauseManager::Resume);
    if (restartButton) restartButton->Clicked.Attach(*this, &PauseManager::Restart);
}

void PauseManager::OnUpdate() {
    // Goes straight to Flip, so unlike TogglePause the back key can pause again while the panel is
    // still closing.
    if (Input::KeyDown(Key::Escape)) Flip();
}

// The back key can fall in the very frame in which the scene is left, and the next scene must not begin frozen.
void PauseManager::OnDestroy() {
    if (isPaused) LiftPause();
}

void PauseManager::TogglePause() {
    if (!closing.IsRunning()) Flip();
}

void PauseManager::Flip() {
    if (isPaused) {
        Resume();
    } else {
        Pause();
    }
}

void PauseManager::Pause() {
    isPaused = true;
    Time::SetScale(0);
    // The panel may still be on its way out from the last pause. Both ways of closing it are called off.
    closing.Stop();
    // A button pressed as the panel last faded out may have left its popup switched on.
    for (Popup* popup : InnerPopups(Search::All)) popup->GetNode().SetActive(false);
    if (pausePanel) {
        pausePanel->SetActive(true);
        if (auto* popup = pausePanel->Get<Popup>()) popup->Open();
    }
    if (HasAnimState(pauseAnimator.Get(), "Open")) pauseAnimator->Play("Open");
    if (auto* audio = AudioManager::Instance()) audio->PlayButton();
}

void PauseManager::Resume() {
    if (auto* audio = AudioManager::Instance()) audio->PlayButton();
    ResumeSilently();
}

void PauseManager::ResumeSilently() {
    LiftPause();
    if (!pausePanel) return;
    if (auto* popup = pausePanel->Get<Popup>()) {
        popup->Close();
    } else if (HasAnimState(pauseAnimator.Get(), "Close")) {
        // At most one routine may watch the animation, as each one ends by hiding the panel.
        closing.Stop();
        closing = Run(AnimatedClose());
    } else {
        pausePanel->SetActive(false);
    }
}

void PauseManager::NotifyPopupClosed() {
    LiftPause();
    // Only the open ones need closing; Pause goes through all of them to switch them off.
    for (Popup* popup : InnerPopups(Search::ActiveOnly)) popup->Close();
}

std::vector<Popup*> PauseManager::InnerPopups(Search search) const {
    if (!pausePanel) return {};
    std::vector<Popup*> popups = pausePanel->GetAllInTree<Popup>(search);
    // The panel's own popup is left out, or Pause would treat it as an inner one and
    // NotifyPopupClosed would close it a second time. Without such a popup this removes nothing.
    std::erase(popups, pausePanel->Get<Popup>());
    return popups;
}

Routine PauseManager::AnimatedClose() {
    pauseAnimator->Play("Close");
    // Waits a frame before the first look, so that Play has time to take effect. The loop also
    // ends if the animator goes away, stops being live or enters another state, so the panel is
    // not left up.
    do {
        co_await NextFrame();
    } while (pauseAnimator && pauseAnimator->IsLive() && pauseAnimator->CurrentState() == "Close" &&
             pauseAnimator->NormalizedTime() < 1);
    FinishResume();
}

void PauseManager::FinishResume() {
    LiftPause();
    if (pausePanel) pausePanel->SetActive(false);
}

void PauseManager::LiftPause() {
    isPaused = false;
    Time::SetScale(1);
}

void PauseManager::Restart() {
    Time::SetScale(1);
    if (auto* referee = GameManager::Instance()) referee->RestartLevel();
}

} // namespace Velloran::Fizzlark
