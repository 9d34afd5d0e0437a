#include "shell/menus/SceneLoader.h"

#include "engine/core/Log.h"
#include "engine/core/Stage.h"
#include "engine/core/Time.h"
#include "services/ads/AdManager.h"
#include "services/audio/AudioManager.h"

namespace Velloran::Fizzlark {

void LoadSceneAfterInterstitial(std::string sceneName) {
    const auto load = [name = std::move(sceneName)] { Stage::LoadScene(name); };
    if (auto* ads = AdManager::Instance()) {
        ads->ShowInterstitialIfDue(load);
    } else {
        load();
    }
}

void SceneLoader::LoadSceneByName(std::string sceneName) {
    if (auto* audio = AudioManager::Instance()) audio->PlayButton();
    Time::SetScale(1);
    LoadSceneAfterInterstitial(std::move(sceneName));
}

void QuitGameFix::Quit() {
    Log::Info("Returning to Level Select...");
    Time::SetScale(1);
    Stage::LoadScene("LevelSelect");
}

} // namespace Velloran::Fizzlark
