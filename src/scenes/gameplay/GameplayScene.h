#pragma once

#include "engine/core/Node.h"

namespace Velloran::Fizzlark {

/// The choices between twin systems. The defaults are the shipped scene.
struct GameplayOptions {
    /// Ends a level on panels that wait in the scene, in place of the panel manager's.
    bool inScenePanels = false;
};

/// Plays the selected level.
Builder GameplayScene(const GameplayOptions& options = {});

} // namespace Velloran::Fizzlark
