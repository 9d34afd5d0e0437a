#pragma once

#include "engine/core/Component.h"

namespace Velloran::Fizzlark {

/// Fades its node's group, which takes the pointer once it has faded in and lets it through once it has faded out.
/// A new fade replaces the one that is running.
class Fader : public Component {
public:
    float duration = 0.5f;

    void FadeIn() { Start(true); }
    void FadeOut() { Start(false); }

private:
    void Start(bool show);
    Routine Fade(bool show);
};

} // namespace Velloran::Fizzlark
