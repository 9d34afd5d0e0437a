#pragma once

#include "engine/ui/UiRect.h"

namespace Velloran::Fizzlark {

/// Anchors its node's rectangle to the part of the screen that no notch or system bar covers. The rectangle's offsets
/// stay, so stretch it first for an exact fit.
class SafeArea : public Component {
private:
    void OnCreate() override;
    void OnUpdate() override;
    void ApplySafeArea();

    Ref<UiRect> panel;
    Rect lastSafeArea;
};

} // namespace Velloran::Fizzlark
