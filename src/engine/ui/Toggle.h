#pragma once

#include "engine/ui/PointerHandler.h"

namespace Velloran {

/// A switch that a click flips.
class Toggle final : public Control {
public:
    /// Nodes of which the one that matches the state is active.
    Ref<Node> onLook;
    Ref<Node> offLook;

    Event<bool> Changed;

    bool IsOn() const { return on; }
    void SetOn(bool value);
    void SetOnSilently(bool value);

private:
    void OnAnimate() override { Show(); }
    void OnPointerClick(const PointerEvent& event) override;
    void Show() const;

    bool on = false;
};

} // namespace Velloran
