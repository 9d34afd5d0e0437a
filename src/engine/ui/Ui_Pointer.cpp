/*
 * Turns input events into hover, press, drag, click and wheel calls on handlers. DeliverInput
 * passes the events one by one to Handle, which updates the pointer, continues a drag and then
 * begins or ends a press. Hovering reaches every live handler up the tree, a press those of the
 * nearest node that has one, and a drag the nearest handler that wants it. As a handler may change
 * the tree or the capture, hovers and presses keep Refs and look again between calls.
 */
#include "engine/ui/Canvas.h"
#include "engine/ui/Ui.h"

namespace Velloran {
namespace {

constexpr std::array Buttons{PointerButton::Left, PointerButton::Right};

/// Hands `found` the live handlers on `element` and above it, nearest first, and gives the first that it accepts.
template <class Found>
PointerHandler* FindHandler(const Node* element, const Found& found) {
    for (const Node* at = element; at; at = at->Parent()) {
        for (int i = 0; i < at->ComponentCount(); ++i) {
            auto* handler = dynamic_cast<PointerHandler*>(&at->ComponentAt(i));
            if (handler && handler->IsLive() && found(*handler)) return handler;
        }
    }
    return nullptr;
}

bool IsListening(const Ref<PointerHandler>& handler) {
    return handler && handler->IsLive() && !Input::IsCaptured();
}

} // namespace

Node* Ui::Selected() {
    const Control* control = Get().selected.Get();
    return control ? &control->GetNode() : nullptr;
}

void Ui::Select(Control* control) {
    Ref<Control>& selected = Get().selected;
    if (selected == control) return;
    if (Control* old = std::exchange(selected, control).Get()) Guarded(*old, [old] { old->OnDeselect(); });
    // The new selection was in place before OnDeselect ran; if that handler selected something
    // else, this control is not told that it is selected.
    if (control && selected == control) Guarded(*control, [control] { control->OnSelect(); });
}

Node* Ui::HandlerNodeOf(Node& element) {
    const PointerHandler* nearest = FindHandler(&element, [](const PointerHandler&) { return true; });
    return nearest ? &nearest->GetNode() : nullptr;
}

PointerHandler* Ui::DraggerOf(Node* element) {
    const auto drags = [](const PointerHandler& handler) {
        return handler.DragMode() != PointerHandler::Dragging::Never;
    };
    return FindHandler(element, drags);
}

bool Ui::IsPointerOver() {
    return Get().pressedOnElement.value_or(Get().overElement);
}

void Ui::DeliverInput() {
    pressedOnElement.reset();
    if (selected && !selected->IsLive()) Select(nullptr);
    CancelDroppedPresses();
    for (const InputEvent& event : Input::Events()) {
        if (!Input::IsCaptured()) Handle(event);
    }
    // Elements come and go under a pointer that lies still.
    if (!Input::IsCaptured()) RefreshHover();
    // Events are skipped during a capture, so a press still held would not get its up.
    if (Input::IsCaptured()) CancelPresses();
}

// A capture can begin and end between two deliveries; all that shows of it is a press that is gone.
void Ui::CancelDroppedPresses() {
    for (const PointerButton button : Buttons) {
        const ButtonState state = device == PointerDevice::Touch ? Input::Touch() : Input::Mouse(button);
        // A press with `up` set still has its release among the events to come, and may yet be a
        // click.
        if (PressOf(button).held && !state.held && !state.up) CancelPresses();
    }
}

void Ui::CancelPresses() {
    pointerPresent = false;
    Hover(nullptr);
    for (const PointerButton button : Buttons) EndPress(button, nullptr);
}

void Ui::Send(const Ref<PointerHandler>& handler, Hook hook, PointerButton button) const {
    if (PointerHandler* target = handler.Get()) Guarded(*target, [&] { (target->*hook)({position, button}); });
}

void Ui::Handle(const InputEvent& event) {
    using enum InputEvent::Kind;
    if (event.kind == KeyDown || event.kind == KeyUp || event.kind == Text) return;
    if (event.device != device && std::ranges::any_of(presses, &Press::held)) return;

    // A second down means that the up was lost.
    if (event.kind == PointerDown && PressOf(event.button).held) CancelPresses();
    const bool isTouch = event.device == PointerDevice::Touch;
    device = event.device;
    position = event.position;
    // A finger is present only while it presses. On its up the press still counts as held, so the
    // element under it can be found before the hover is cleared below.
    pointerPresent = !isTouch || event.kind == PointerDown || PressOf(event.button).held;

    // Comes before the release, so that an up far from the origin first becomes a drag and does
    // not click.
    ContinueDrag();
    if (event.kind == Wheel) Scroll(event.wheel);
    if (event.kind == PointerDown) BeginPress(event.button);
    if (event.kind == PointerUp) {
        EndPress(event.button, RefreshHover());
        if (isTouch) {
            pointerPresent = false;
            Hover(nullptr);
        }
    }
}

Node* Ui::RefreshHover() {
    Node* element = pointerPresent ? TopHit(position) : nullptr;
    Hover(element);
    // The exits and enters just sent may have destroyed the element.
    return element && element->IsAlive() ? element : nullptr;
}

void Ui::Hover(Node* element) {
    overElement = element != nullptr;
    for (Ref<PointerHandler>& handler : hovered) {
        // A handler above both the old and the new element stays, so going from one child of a
        // panel to another sends the panel neither exit nor enter.
        if (handler && handler->IsLive() && element && element->IsUnder(handler->GetNode())) continue;
        Send(std::exchange(handler, nullptr), &PointerHandler::OnPointerExit);
    }
    std::erase_if(hovered, [](const auto& handler) { return !handler; });

    FindHandler(element, [this](PointerHandler& handler) {
        const auto isThis = [&handler](const auto& known) { return known == &handler; };
        if (!Input::IsCaptured() && std::ranges::none_of(hovered, isThis)) {
            Send(hovered.emplace_back(handler), &PointerHandler::OnPointerEnter);
        }
        // Accepting none makes FindHandler visit the whole chain up to the root.
        return false;
    });
}

void Ui::BeginPress(PointerButton button) {
    Node* element = RefreshHover();
    Node* taker = element ? HandlerNodeOf(*element) : nullptr;
    Press& press = PressOf(button);
    press.held = true;
    press.origin = position;
    press.node = taker;

    if (button == PointerButton::Left) {
        // A second left press in the same frame does not undo an earlier one that landed on an
        // element.
        pressedOnElement = overElement || pressedOnElement.value_or(false);
        press.dragger = DraggerOf(element);
        Control* control = taker ? taker->Get<Control>() : nullptr;
        Select(control && control->IsUsable() ? control : nullptr);
        if (IsListening(press.dragger)) Send(press.dragger, &PointerHandler::OnGrab);
    }
    FindHandler(taker, [&](PointerHandler& handler) {
        // Accepting ends the search: the first handler on a higher node stops it, so the down
        // stays with the taker.
        if (&handler.GetNode() != taker || Input::IsCaptured()) return true;
        Send(press.handlers.emplace_back(handler), &PointerHandler::OnPointerDown, button);
        return false;
    });
}

void Ui::ContinueDrag() {
    Press& press = PressOf(PointerButton::Left);
    if (!IsListening(press.dragger)) return;
    if (!press.dragging) {
        const bool atOnce = press.dragger->DragMode() == PointerHandler::Dragging::AtOnce;
        // The threshold is in canvas units and the positions are in pixels: at a scale factor of
        // 1.5, 20 units are 30 pixels. AtOnce needs just some movement.
        if (Distance(position, press.origin) <= (atOnce ? 0 : DragThreshold * Canvas::ScaleFactor())) return;
        // The drag belongs to another node than the press, as when a list is dragged by a button
        // in it. The pressed handlers get their up now and are forgotten, so that EndPress sends
        // them neither a second up nor a click.
        if (press.node != &press.dragger->GetNode()) {
            Hover(nullptr);
            for (const auto& handler : press.handlers) Send(handler, &PointerHandler::OnPointerUp);
            press.handlers.clear();
        }
        press.dragging = true;
        Send(press.dragger, &PointerHandler::OnDragBegin);
    }
    if (IsListening(press.dragger)) Send(press.dragger, &PointerHandler::OnDrag);
}

void Ui::EndPress(PointerButton button, Node* element) {
    Press& press = PressOf(button);
    // Settled before the ups go out, as these may change the tree. Press and release may be on
    // different elements, so long as both lead to the same handler node.
    const bool clicks = element && !press.dragging && press.node == HandlerNodeOf(*element);
    for (const auto& handler : press.handlers) Send(handler, &PointerHandler::OnPointerUp, button);
    for (const auto& handler : press.handlers) {
        if (clicks && IsListening(handler)) Send(handler, &PointerHandler::OnPointerClick, button);
    }
    if (press.dragging) Send(press.dragger, &PointerHandler::OnDragEnd);

    press.held = press.dragging = false;
    press.handlers.clear();
    press.dragger = nullptr;
}

void Ui::Scroll(float notches) {
    PointerHandler* target = DraggerOf(RefreshHover());
    if (target) Guarded(*target, [&] { target->OnWheel({.position = position, .wheel = notches}); });
}

} // namespace Velloran
