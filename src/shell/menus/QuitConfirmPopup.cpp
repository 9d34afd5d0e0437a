/*
 * Handles both answers of the quit dialog through one shared step, which undoes the pause before
 * the popup closes; quitting then goes on to the scene change.
 */
#include "shell/menus/QuitConfirmPopup.h"

#include "engine/core/Time.h"
#include "rules/panels/PauseManager.h"
#include "services/audio/AudioManager.h"
#include "shell/menus/SceneLoader.h"
#include "shell/menus/SceneNames.h"
#include "shell/widgets/Popup.h"

namespace Velloran::Fizzlark {

void QuitConfirmPopup::Play() {
    // Without a `Popup` to close, the node has to be destroyed here or it would stay up.
    if (!ResumeAndClose()) GetNode().Destroy();
}

void QuitConfirmPopup::Quit() {
    ResumeAndClose();
    LoadSceneAfterInterstitial(SceneNames::LevelSelect);
}

bool QuitConfirmPopup::ResumeAndClose() {
    if (auto* audio = AudioManager::Instance()) audio->PlayButton();
    Time::SetScale(1);
    // The pause panel that asked must not stay over a level that runs again.
    if (auto* pause = PauseManager::Instance()) pause->ResumeSilently();
    auto* popup = GetNode().Get<Popup>();
    if (popup) popup->Close();
    return popup != nullptr;
}

} // namespace Velloran::Fizzlark
