/*
 * Changes scene from a button, with the load passed on as a callback so that it can wait for an
 * ad; the quit button's path loads directly instead.
 */
#include "shell/menus/SceneLoader.h"

#include "engine/core/Log.h"
#include "engine/core/Stage.h"
#include "engine/core/Time.h"
#include "services/ads/AdManager.h"
#include "services/audio/AudioManager.h"
#include "shell/menus/SceneNames.h"

namespace Velloran::Fizzlark {

void AfterInterstitial(std::function<void()> action) {
    if (auto* ads = AdManager::Instance()) {
        ads->ShowInterstitialIfDue(std::move(action));
    } else {
        action();
    }
}

void LoadSceneAfterInterstitial(std::string sceneName) {
    AfterInterstitial([name = std::move(sceneName)] { Stage::LoadScene(name); });
}

void SceneLoader::LoadSceneByName(std::string sceneName) {
    if (auto* audio = AudioManager::Instance()) audio->PlayButton();
    // Without this, the time scale of a paused level could carry over into the next scene.
    Time::SetScale(1);
    LoadSceneAfterInterstitial(std::move(sceneName));
}

void QuitGameFix::Quit() {
    Log::Info("Returning to Level Select...");
    Time::SetScale(1);
    Stage::LoadScene(SceneNames::LevelSelect);
}

} // namespace Velloran::Fizzlark
