/*
 * Pointer presses only set flags, which OnAnimate turns into a scale and a sprite each frame;
 * clicks go separately through Click.
 */
#include "engine/ui/Button.h"

#include "engine/core/Time.h"

namespace Velloran {
namespace {

constexpr float ShrinkSeconds = 0.06f;

} // namespace

void Button::Click() {
    if (IsUsable()) Clicked.Raise();
}

void Button::OnDisable() {
    pressed = false;
    rect->lookScale = 1;
    if (target) target->overrideSprite = nullptr;
}

// Real time, as the pause panel has buttons too.
void Button::OnAnimate() {
    // Sliding off shows the button as released, and sliding back while still pressed shows it held
    // again.
    const bool held = pressed && inside && IsUsable();
    // Grows with the distance, so that any shrink takes 0.06 seconds: with 0.94, a frame of 0.02
    // seconds moves it by 0.02.
    const float step = std::abs(1 - heldScale) * Time::RealDelta() / ShrinkSeconds;
    rect->lookScale = MoveTowards(rect->lookScale, held ? heldScale : 1, step);

    if (!target) return;
    if (held) {
        target->overrideSprite = pressedSprite;
    } else {
        target->overrideSprite = disabledSprite && !IsUsable() ? disabledSprite : nullptr;
    }
}

void Button::OnPointerDown(const PointerEvent& event) {
    if (event.IsLeft()) pressed = true;
}

void Button::OnPointerUp(const PointerEvent& event) {
    if (event.IsLeft()) pressed = false;
}

void Button::OnPointerClick(const PointerEvent& event) {
    if (event.IsLeft()) Click();
}

} // namespace Velloran
