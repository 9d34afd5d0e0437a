/*
 * Turns queued events into button state that holds for one frame. BeginFrame clears the last
 * frame's down and up flags, swaps the queue in and applies its events in order. While a captor is
 * set it then wipes the buttons and keys, so polling sees no presses, though the event list stays
 * readable.
 */
#include "engine/core/Input.h"

namespace Velloran {
namespace {

void Press(ButtonState& state) {
    // A held key repeats; only its first report is a press.
    state.down |= !state.held;
    state.held = true;
}

// A release counts only if the press is still held, so letting go of a button after DropPresses
// reports no `up`.
void Lift(ButtonState& state) {
    state.up |= state.held;
    state.held = false;
}

void ForgetChanges(std::span<ButtonState> states) {
    for (ButtonState& state : states) state.down = state.up = false;
}

} // namespace

ButtonState Input::Mouse(PointerButton button) {
    return Get().mouse.buttons[static_cast<std::size_t>(button)];
}

ButtonState Input::Touch() {
    return Get().touch.buttons[static_cast<std::size_t>(PointerButton::Left)];
}

bool Input::KeyDown(Key key) {
    return Get().keys[static_cast<std::size_t>(key)].down;
}

void Input::Capture(const Object& captor) {
    Input& input = Get();
    input.captor = captor;
    input.captured = true;
    input.DropPresses();
}

void Input::DropPresses() {
    mouse.buttons = {};
    touch.buttons = {};
    keys = {};
}

void Input::BeginFrame() {
    ForgetChanges(mouse.buttons);
    ForgetChanges(touch.buttons);
    ForgetChanges(keys);
    events.clear();
    std::swap(events, queued);
    for (const InputEvent& event : events) Apply(event);

    // Refreshed here and not in Release, so the rest of the frame in which the captor lets go
    // stays captured.
    captured = static_cast<bool>(captor);
    if (captured) DropPresses();
}

void Input::Apply(const InputEvent& event) {
    using enum InputEvent::Kind;
    if (event.kind == KeyDown) Press(keys[static_cast<std::size_t>(event.key)]);
    if (event.kind == KeyUp) Lift(keys[static_cast<std::size_t>(event.key)]);
    if (event.kind != PointerDown && event.kind != PointerMove && event.kind != PointerUp) return;

    Pointer& pointer = event.device == PointerDevice::Touch ? touch : mouse;
    pointer.present = true;
    pointer.position = event.position;
    ButtonState& button = pointer.buttons[static_cast<std::size_t>(event.button)];
    if (event.kind == PointerDown) Press(button);
    if (event.kind == PointerUp) Lift(button);
}

} // namespace Velloran
