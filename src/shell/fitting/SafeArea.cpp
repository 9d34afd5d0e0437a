/*
 * Anchors are fractions of the screen, so the safe area's pixel corners are divided by the screen
 * size, again whenever the area changes.
 */
#include "shell/fitting/SafeArea.h"

#include "engine/core/Screen.h"

namespace Velloran::Fizzlark {

void SafeArea::OnCreate() {
    panel = GetNode().GetOrAdd<UiRect>();
    ApplySafeArea();
}

void SafeArea::OnUpdate() {
    if (Screen::SafeArea() != lastSafeArea) ApplySafeArea();
}

void SafeArea::ApplySafeArea() {
    lastSafeArea = Screen::SafeArea();
    const Vec2 screen = Screen::Size();
    panel->SetAnchors(lastSafeArea.min / screen, lastSafeArea.Max() / screen);
}

} // namespace Velloran::Fizzlark
