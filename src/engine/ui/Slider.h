#pragma once

#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiRect.h"

namespace Velloran {

/// Picks a value from a range, rising from left to right. The pointer is measured along the knob's parent, or else the
/// fill's, or else the slider's own rectangle.
class Slider final : public Control {
public:
    /// The slider drives the horizontal anchors of these two: the fill reaches from its parent's left edge to the
    /// value, and the knob sits there.
    Ref<UiRect> fill;
    Ref<UiRect> knob;

    Event<float> Changed;

    float Max() const { return max; }
    /// A value outside the new range is moved into it, which counts as a change.
    void SetRange(float low, float high);

    float Value() const { return value; }
    void SetValue(float wanted);
    void SetValueSilently(float wanted);

private:
    void OnAttach() override { GetNode().GetOrAdd<UiRect>(); }
    void OnAnimate() override { Show(); }
    Dragging DragMode() const override { return Dragging::AtOnce; }
    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

    const UiRect& Track() const;
    void Show() const;

    float min = 0;
    float max = 1;
    float value = 0;
    /// From the pointer to the knob that it holds, so that a knob taken by its edge does not jump.
    Vec2 grip{0, 0};
};

} // namespace Velloran
