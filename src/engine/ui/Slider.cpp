/*
 * Turns a press or drag into a value, and the value into anchors for the fill and knob. Pointer
 * input goes through `OnDrag` to `SetValue`, which raises `Changed` only if the clamped value
 * differs.
 */
#include "engine/ui/Slider.h"

namespace Velloran {
namespace {

void SetHorizontalAnchors(UiRect& rect, float left, float right) {
    rect.SetAnchors({left, rect.AnchorMin().y}, {right, rect.AnchorMax().y});
}

} // namespace

void Slider::SetRange(float low, float high) {
    min = low;
    // A `high` below `low` gives an empty range at `low`, since `std::clamp` needs ordered bounds.
    max = std::max(low, high);
    SetValue(value);
}

void Slider::SetValue(float wanted) {
    const float before = value;
    SetValueSilently(wanted);
    if (value != before) Changed.Raise(value);
}

void Slider::SetValueSilently(float wanted) {
    // Clamping would let a NaN through.
    value = std::isnan(wanted) ? min : std::clamp(wanted, min, max);
    Show();
}

void Slider::OnPointerDown(const PointerEvent& event) {
    if (!event.IsLeft()) return;
    const bool onKnob = knob && knob->ContainsScreenPoint(event.position);
    // A knob at 100 taken at 104 gives a grip of -4, so moving the pointer to 154 puts the knob at
    // 150. A press off the knob has no grip and moves the value at once.
    grip = onKnob ? knob->GetNode().Position() - event.position : Vec2{0, 0};
    if (!onKnob) OnDrag(event);
}

void Slider::OnDrag(const PointerEvent& event) {
    const UiRect& track = Track();
    if (!IsUsable() || track.Width() <= 0) return;
    const float along = track.GetNode().ToLocal(event.position + grip).x - track.LocalRect().min.x;
    SetValue(Lerp(min, max, Clamp01(along / track.Width())));
}

const UiRect& Slider::Track() const {
    const UiRect* driven = knob ? knob.Get() : fill.Get();
    const UiRect* area = driven ? driven->ParentRect() : nullptr;
    return area ? *area : *GetNode().Get<UiRect>();
}

void Slider::Show() const {
    // An empty range shows as 0 instead of dividing by zero. A value of 15 between 10 and 20 gives
    // 0.5.
    const float share = max > min ? (value - min) / (max - min) : 0;
    if (fill) SetHorizontalAnchors(*fill, 0, share);
    if (knob) SetHorizontalAnchors(*knob, share, share);
}

} // namespace Velloran
