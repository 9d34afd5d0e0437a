#include "shell/widgets/TintedButton.h"

namespace Velloran::Fizzlark {
namespace {

constexpr float ColorOffset = 0.2f;
constexpr int FadeSteps = 20;
constexpr float StepSeconds = 0.01f;

} // namespace

// A click often hides its own panel, and the button must not come back darker each time.
void TintedButton::OnDisable() {
    StopRoutines();
    Darken(-shade);
    looksHeld = false;
}

void TintedButton::OnPointerEnter(const PointerEvent& /*event*/) {
    pointerInside = true;
    FollowPointer();
}

void TintedButton::OnPointerExit(const PointerEvent& /*event*/) {
    pointerInside = false;
    FollowPointer();
}

void TintedButton::OnPointerDown(const PointerEvent& event) {
    if (!event.IsLeft()) return;
    pointerPressed = true;
    FollowPointer();
}

void TintedButton::OnPointerUp(const PointerEvent& event) {
    if (!event.IsLeft()) return;
    pointerPressed = false;
    FollowPointer();
    if (pointerInside) onClick.Raise();
}

void TintedButton::FollowPointer() {
    const bool held = pointerInside && pointerPressed;
    if (!IsLive() || held == looksHeld) return;
    looksHeld = held;
    if (shade == 0) {
        const std::vector<Image*> shown = GetNode().GetAllInTree<Image>();
        images.assign(shown.begin(), shown.end());
    }
    Run(Fade(held ? 1 : -1));
}

// The steps are relative, so fades that overlap still cancel out.
Routine TintedButton::Fade(int direction) {
    for (int step = 0; step < FadeSteps; ++step) {
        Darken(direction);
        co_await Wait(StepSeconds);
    }
}

void TintedButton::Darken(int steps) {
    shade += steps;
    const float amount = ColorOffset / FadeSteps * static_cast<float>(steps);
    for (const Ref<Image>& image : images) {
        if (image) image->color = image->color - Color{amount, amount, amount, 0};
    }
}

} // namespace Velloran::Fizzlark
