#include "shell/menus/QuitConfirmPopup.h"

#include "engine/core/Time.h"
#include "services/audio/AudioManager.h"
#include "shell/menus/SceneLoader.h"
#include "shell/menus/SceneNames.h"
#include "shell/widgets/Popup.h"

namespace Velloran::Fizzlark {

void QuitConfirmPopup::Play() {
    if (!ResumeAndClose()) GetNode().Destroy();
}

void QuitConfirmPopup::Quit() {
    ResumeAndClose();
    LoadSceneAfterInterstitial(SceneNames::LevelSelect);
}

bool QuitConfirmPopup::ResumeAndClose() {
    if (auto* audio = AudioManager::Instance()) audio->PlayButton();
    Time::SetScale(1);
    auto* popup = GetNode().Get<Popup>();
    if (popup) popup->Close();
    return popup != nullptr;
}

} // namespace Velloran::Fizzlark
