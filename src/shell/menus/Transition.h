#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/SingleInstance.h"

namespace Velloran::Fizzlark {

/// A change of scene behind a colour that covers the screen and clears again, taking all taps meanwhile.
class Transition : public SingleInstance<Transition> {
public:
    /// Ignored while another one runs. `duration` is scaled time, so the game must not be paused.
    static void LoadLevel(std::string level, float duration, Color color);

private:
    void OnCreate() override { ReplaceInstance(); }
    Routine RunFade(std::string level, float duration, Color fadeColor);
};

/// A transition with its settings, for a scene to bind to a button.
class SceneTransition : public Component {
public:
    std::string scene = "<Insert scene name>";
    float duration = 1;
    Color color = Colors::Black;

    void PerformTransition() { Transition::LoadLevel(scene, duration, color); }
};

} // namespace Velloran::Fizzlark
