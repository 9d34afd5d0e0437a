/*
 * Turns the node by a step each update but sets its scale afresh from a sine of the clock, so
 * changes of scale do not pile up.
 */
#include "rules/effects/PulseAndRotate.h"

#include "engine/core/Time.h"

namespace Velloran::Fizzlark {

void PulseAndRotate::OnUpdate() {
    GetNode().Rotate(rotationSpeed * Time::Delta());
    const auto breath = static_cast<float>((std::sin(Time::Now() * pulseSpeed) + 1) / 2);
    GetNode().SetLocalScale(initialScale * Lerp(minScale, maxScale, breath));
}

} // namespace Velloran::Fizzlark
