#pragma once

#include "engine/ui/PointerHandler.h"

namespace Velloran::Fizzlark {

/// A button that answers the press itself: it fires its animator's trigger "Pressed" and clicks a moment later,
/// wherever the pointer has gone by then.
class AnimatedButton : public PointerHandler {
public:
    using ButtonClickedEvent = Event<>;

    bool interactable = true;
    ButtonClickedEvent onClick;

private:
    void OnPointerDown(const PointerEvent& event) override;
    Routine ClickAfterAnimation();
};

} // namespace Velloran::Fizzlark
