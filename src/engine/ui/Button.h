#pragma once

#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"

namespace Velloran {

/// Clicks when the left button goes down and up on it. Unless given a look for being held, it shows nothing of that.
class Button final : public Control {
public:
    /// A good `heldScale` for most buttons.
    static constexpr float SlightShrink = 0.94f;

    /// How large it is drawn while held. The node's own scale is left to the game.
    float heldScale = 1;
    /// The image that shows the two sprites, each when it is set.
    Ref<Image> target;
    SpritePtr pressedSprite;
    SpritePtr disabledSprite;

    Event<> Clicked;

    /// Wires a handler as part of the scene: `Clicked.Clear()` leaves it alone.
    template <class Owner, class Handler>
    Button& Bind(Owner& owner, Handler handler) {
        Clicked.Bind(owner, std::move(handler));
        return *this;
    }

    /// As if tapped: nothing happens unless the button is usable.
    void Click();

private:
    void OnAttach() override { rect = &GetNode().GetOrAdd<UiRect>(); }
    void OnDisable() override;
    void OnAnimate() override;
    void OnPointerEnter(const PointerEvent&) override { inside = true; }
    void OnPointerExit(const PointerEvent&) override { inside = false; }
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;

    UiRect* rect = nullptr;
    bool inside = false;
    bool pressed = false;
};

} // namespace Velloran
