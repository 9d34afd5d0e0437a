/*
 * Flips a flag on a left click while usable; SetOn raises Changed after the looks have switched,
 * and does nothing when the value stays the same.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/Node.h"

namespace Velloran {

void Toggle::SetOn(bool value) {
    if (on == value) return;
    SetOnSilently(value);
    Changed.Raise(value);
}

void Toggle::SetOnSilently(bool value) {
    on = value;
    Show();
}

void Toggle::OnPointerClick(const PointerEvent& event) {
    if (event.IsLeft() && IsUsable()) SetOn(!on);
}

void Toggle::Show() const {
    if (onLook) onLook->SetActive(on);
    if (offLook) offLook->SetActive(!on);
}

} // namespace Velloran
