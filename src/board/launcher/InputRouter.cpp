/*
 * Merges touch and mouse into one pointer through static state that all callers share. PrimaryDown
 * stores the device, PrimaryHeld and PrimaryUp listen to that device and clear it when the press
 * is over, and PointerScreenPosition reads from it.
 */
#include "board/launcher/InputRouter.h"

#include "engine/core/Input.h"

namespace Velloran::Fizzlark {
namespace {

using enum InputRouter::PointerSource;

/// With no press in progress, either device may answer.
bool Reports(InputRouter::PointerSource source, bool ButtonState::*state) {
    // A source of Touch rules out the mouse half and Mouse rules out the touch half, while None
    // leaves both open.
    return (source != Mouse && Input::Touch().*state) || (source != Touch && Input::Mouse().*state);
}

} // namespace

bool InputRouter::PrimaryDown() {
    if (!Reports(None, &ButtonState::down)) return false;
    activePointer = Input::Touch().down ? Touch : Mouse;
    return true;
}

bool InputRouter::PrimaryHeld() {
    const bool held = Reports(activePointer, &ButtonState::held);
    // A PrimaryUp asked after this accepts a release from either device.
    if (!held) activePointer = None;
    return held;
}

bool InputRouter::PrimaryUp() {
    const bool up = Reports(activePointer, &ButtonState::up);
    if (up) activePointer = None;
    return up;
}

bool InputRouter::SecondaryDown() {
    return Input::Mouse(PointerButton::Right).down;
}

bool InputRouter::EscapeDown() {
    return Input::KeyDown(Key::Escape);
}

bool InputRouter::DebugToggleDown() {
    return Input::KeyDown(Key::Backquote);
}

Vec2 InputRouter::PointerScreenPosition() {
    if (activePointer == Touch || (activePointer == None && Input::Touch().held)) {
        lastPointerScreenPos = Input::TouchPosition();
    } else if (Input::HasMouse()) {
        lastPointerScreenPos = Input::MousePosition();
    }
    // With neither a touch nor a mouse to read, the last known position stands.
    return lastPointerScreenPos;
}

void InputRouter::Reset() {
    activePointer = None;
    lastPointerScreenPos = {0, 0};
}

} // namespace Velloran::Fizzlark
