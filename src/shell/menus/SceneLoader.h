#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace Velloran::Fizzlark {

/// Runs `action` once the interstitial has closed, or at once when none is due. The caller may be gone by then.
void AfterInterstitial(std::function<void()> action);
void LoadSceneAfterInterstitial(std::string sceneName);

/// Lets a button change scene, from a paused level too.
class SceneLoader : public Component {
public:
    void LoadSceneByName(std::string sceneName);
};

/// Lets a button leave for the level map with no sound and no interstitial.
class QuitGameFix : public Component {
public:
    void Quit();
};

} // namespace Velloran::Fizzlark
