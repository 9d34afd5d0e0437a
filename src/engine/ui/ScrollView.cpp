/*
 * Scrolls by setting the content's anchored position, with `WithinEnds` as the one place that
 * knows how far it may go. A drag places the content straight from the pointer, and the late
 * update meanwhile samples its speed. Once the drag is over, the late update calls `Coast`, which
 * glides on with that speed or springs back from past an end. The wheel and `CenterOn` go through
 * `JumpBy`, which stops any glide.
 */
#include "engine/ui/ScrollView.h"

#include "engine/core/Time.h"

namespace Velloran {
namespace {

// Lengths are in the viewport's units.
constexpr float WheelStep = 160;
constexpr float RestingSpeed = 5;
constexpr float RestingDistance = 0.1f;
// A glide at 1000 units a second is down to 135 a second later, whatever the frame rate.
constexpr float SpeedLeftAfterASecond = 0.135f;
/// A release throws the content at the speed of about this many last seconds.
constexpr float ThrowMemory = 0.06f;
/// How much of the pointer's first step past an end the content follows.
constexpr float Give = 0.55f;
// Keeps the spring's rate finite when `elasticity` is zero.
constexpr float StiffestSpring = 0.001f;

/// How far a pull past an end takes the content: less and less, and never a whole view.
float Stretched(float pull, float viewLength) {
    // In a view of 100, a pull of 100 moves the content 55 * 100 / 155, about 35 units.
    return viewLength > 0 ? pull * Give * viewLength / (viewLength + std::abs(pull) * Give) : 0;
}

/// One exact step of a critically damped spring that draws `offset` to zero.
void Spring(float& offset, float& speed, float elasticity, float seconds) {
    const float rate = 2 / std::max(elasticity, StiffestSpring);
    const float drift = (speed + rate * offset) * seconds;
    const float decay = std::exp(-rate * seconds);
    offset = (offset + drift) * decay;
    speed = (speed - rate * drift) * decay;
    // Decay alone only creeps towards zero, so a small enough remainder is dropped to let the
    // content rest exactly at its end.
    if (std::abs(offset) < RestingDistance && std::abs(speed) < RestingSpeed) offset = speed = 0;
}

} // namespace

void ScrollView::CenterOn(Vec2 contentPoint) {
    if (!content) return;
    const Node& moved = content->GetNode();
    JumpBy(View().LocalRect().Center() - (moved.LocalPosition() + contentPoint * moved.LocalScale()));
}

void ScrollView::OnDisable() {
    dragging = false;
    velocity = {0, 0};
}

void ScrollView::OnLateUpdate() {
    // The cap keeps one long frame from throwing the content far, and the check below keeps zero
    // out of the division by `seconds`.
    const float seconds = std::min(Time::RealDelta(), static_cast<float>(Time::MaxDelta));
    if (!content || seconds <= 0) return;
    if (!dragging) {
        Coast(seconds);
    } else if (inertia) {
        const Vec2 position = content->AnchoredPosition();
        const Vec2 latest = (position - std::exchange(lastPosition, position)) / seconds;
        // A running average that favours the latest frames: at 60 frames a second each new sample
        // weighs about 0.28. Holding the content still before letting go therefore bleeds the
        // speed away.
        velocity = Lerp(velocity, latest, Clamp01(seconds / ThrowMemory));
    }
}

void ScrollView::OnDragBegin(const PointerEvent& event) {
    if (!content) return;
    dragging = true;
    dragOrigin = View().GetNode().ToLocal(event.position);
    // `lastPosition` starts here too, or the first speed sample would include movement from before
    // the drag.
    contentOrigin = lastPosition = content->AnchoredPosition();
}

void ScrollView::OnDrag(const PointerEvent& event) {
    if (!content || !dragging) return;
    // Reckoned from where the drag began, not from the last step, so that the stretch past an end
    // isn't applied on top of itself. The viewport's space serves because it doesn't move with the
    // content.
    const Vec2 wanted = contentOrigin + (View().GetNode().ToLocal(event.position) - dragOrigin) * Axes();
    Vec2 position = WithinEnds(wanted);
    if (movement == Movement::Elastic) {
        for (const int axis : {0, 1}) position[axis] += Stretched(wanted[axis] - position[axis], View().Size()[axis]);
    }
    content->SetAnchoredPosition(position);
}

void ScrollView::OnWheel(const PointerEvent& event) {
    if (content && !dragging) JumpBy((vertical ? Vec2{0, -1} : Vec2{1, 0}) * event.wheel * WheelStep);
}

Vec2 ScrollView::WithinEnds(Vec2 position) const {
    const Rect view = View().LocalRect();
    const Node& moved = content->GetNode();
    // The constant gap between the two kinds of position, which turns limits in the viewport's
    // space into anchored ones.
    const Vec2 anchor = moved.LocalPosition() - content->AnchoredPosition();
    for (const int axis : {0, 1}) {
        if (Axes()[axis] == 0) continue;
        // Content shorter than the view counts as long as the view, so both limits meet and the
        // pivot decides where it rests.
        const float length = std::max(content->Size()[axis] * moved.LocalScale()[axis], view.size[axis]);
        // With a view from 0 to 100, content 300 long, and pivot and anchor at 0, the position may
        // run from -200 to 0.
        const float highest = view.min[axis] + content->Pivot()[axis] * length - anchor[axis];
        position[axis] = std::clamp(position[axis], highest - (length - view.size[axis]), highest);
    }
    return position;
}

void ScrollView::JumpBy(Vec2 offset) {
    velocity = {0, 0};
    content->SetAnchoredPosition(WithinEnds(content->AnchoredPosition() + offset * Axes()));
}

void ScrollView::Coast(float seconds) {
    Vec2 position = content->AnchoredPosition();
    const Vec2 rest = WithinEnds(position);
    for (const int axis : {0, 1}) {
        float& speed = velocity[axis];
        // A glide may carry elastic content past its end; the next step finds the overshoot and
        // hands the remaining speed to the spring.
        if (float overshoot = position[axis] - rest[axis]; overshoot != 0) {
            Spring(overshoot, speed, elasticity, seconds);
            position[axis] = rest[axis] + overshoot;
        } else {
            speed = inertia && std::abs(speed) >= RestingSpeed ? speed * std::pow(SpeedLeftAfterASecond, seconds) : 0;
            position[axis] += speed * seconds;
        }
    }
    content->SetAnchoredPosition(movement == Movement::Clamped ? WithinEnds(position) : position);
}

} // namespace Velloran
