#pragma once

#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"

namespace Velloran::Fizzlark {

/// A button that darkens its images while it is held, and clicks when the pointer is released over it.
class TintedButton : public PointerHandler {
public:
    using ButtonClickedEvent = Event<>;

    ButtonClickedEvent onClick;

private:
    void OnDisable() override;
    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

    void FollowPointer();
    Routine Fade(int direction);
    void Darken(int steps);

    bool pointerInside = false;
    bool pointerPressed = false;
    /// Whether the last fade that was started is a darkening one.
    bool looksHeld = false;
    /// How many steps darker than designed `images` are now.
    int shade = 0;
    std::vector<Ref<Image>> images;
};

} // namespace Velloran::Fizzlark
