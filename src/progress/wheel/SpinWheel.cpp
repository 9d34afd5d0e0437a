/*
 * Turns the node over time and remembers the target, so that `Land` can finish the turn at any
 * moment, either when the tween ends or when the wheel is disabled.
 */
#include "progress/wheel/SpinWheel.h"

#include "engine/core/Node.h"
#include "engine/core/Random.h"

namespace Velloran::Fizzlark {

void SpinWheel::SpinToAngle(float absoluteTargetAngle) {
    if (spinning) return;
    spinning = true;
    target = absoluteTargetAngle;
    if (IsLive()) {
        Run(Turn());
    } else {
        Land();
    }
}

void SpinWheel::Spin() {
    SpinToAngle(Random::Float(0, 360));
}

void SpinWheel::OnDisable() {
    StopRoutines();
    if (spinning) Land();
}

Routine SpinWheel::Turn() {
    const float start = GetNode().Rotation();
    // From 90 degrees to a target of 45 with 4 rotations, this is 1440 + 315 = 1755 degrees.
    const float total = baseRotations * 360 + WrapDegrees(target - start);
    const auto turn = [this, start, total](float t) { GetNode().SetRotation(start + AnimationCurve(t) * total); };
    co_await TweenFromZero(spinTime, turn);
    Land();
}

void SpinWheel::Land() {
    // Drops the whole turns gathered on the way: 1845 becomes 45.
    GetNode().SetRotation(target);
    spinning = false;
}

} // namespace Velloran::Fizzlark
