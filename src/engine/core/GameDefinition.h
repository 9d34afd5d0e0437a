#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Node.h"

namespace Velloran {

/// All that the engine knows of a game.
struct GameDefinition {
    /// Each builder is given the scene's root and adds the top-level nodes to it. The first scene opens the game.
    std::vector<Template> scenes;
    /// Physics layers; a node starts on the first.
    std::vector<std::string> layers{"Default"};
    /// Sprite sorting layers, from the back to the front.
    std::vector<std::string> sortingLayers{"Default"};

    /// Assets without which the game cannot start, each a path and an extension. An assets folder that lacks one is
    /// refused.
    std::vector<std::pair<std::string, std::string>> essentialAssets;

    /// Start-up hooks. A game's static state is reset in the first kind, as tests start it many times in one process.
    std::vector<std::function<void()>> beforeFirstScene;
    std::vector<std::function<void()>> afterFirstScene;
};

} // namespace Velloran
