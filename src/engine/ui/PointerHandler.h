#pragma once

#include "engine/core/Component.h"
#include "engine/core/Input.h"

namespace Velloran {

/// Positions are screen pixels. Events that belong to no button carry the left one.
struct PointerEvent {
    Vec2 position{0, 0};
    PointerButton button = PointerButton::Left;
    /// Notches, positive away from the player.
    float wheel = 0;

    bool IsLeft() const { return button == PointerButton::Left; }
};

/// A component that hears of the pointer over its node's graphics and those below it.
///
/// A press goes to the handlers of the nearest node that has any, from the element that was hit upwards. Enter and exit
/// go to all on the way up. While the component exists, live or not, every enter is followed by an exit and every down
/// by an up. A press that is cancelled ends with the exit, then the up, and no click.
class PointerHandler : public Component {
protected:
    enum class Dragging { Never, PastThreshold, AtOnce };

    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    /// After the up, when the pointer is still over the node.
    virtual void OnPointerClick(const PointerEvent&) {}

    /// The nearest handler that drags gets the left button's drags and the wheel, whoever took the press.
    /// A drag cancels the press of any other node.
    virtual Dragging DragMode() const { return Dragging::Never; }
    /// A press that may become a drag.
    virtual void OnGrab(const PointerEvent&) {}
    virtual void OnDragBegin(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnDragEnd(const PointerEvent&) {}
    virtual void OnWheel(const PointerEvent&) {}

private:
    friend class Ui;
};

/// A handler that the player operates. A left press selects it, until the next press lands elsewhere.
class Control : public PointerHandler {
public:
    /// When false the control ignores presses, and they go no further.
    bool interactable = true;

    /// Live and interactable, and so is every group around it.
    bool IsUsable() const;

protected:
    virtual void OnSelect() {}
    virtual void OnDeselect() {}

private:
    friend class Ui;
};

} // namespace Velloran
