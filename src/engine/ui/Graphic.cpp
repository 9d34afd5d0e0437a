/*
 * Fades the drawn alpha at a steady speed, worked out once per cross-fade.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Time.h"

namespace Velloran {

void Graphic::CrossFadeAlpha(float target, float seconds) {
    if (seconds <= 0) {
        SetDrawnAlpha(target);
        return;
    }
    fadeTarget = target;
    // From 1 to 0.25 in 0.5 seconds makes 1.5 per second.
    fadeSpeed = std::abs(target - drawnAlpha) / seconds;
}

void Graphic::OnAttach() {
    rect = &GetNode().GetOrAdd<UiRect>();
    rect->graphics.push_back(this);
}

void Graphic::OnAnimate() {
    if (drawnAlpha != fadeTarget) drawnAlpha = MoveTowards(drawnAlpha, fadeTarget, fadeSpeed * Time::Delta());
}

} // namespace Velloran
