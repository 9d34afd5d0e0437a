/*
 * Scales the node by a curve over `animDuration`, then sets `targetScale` exactly.
 */
#include "shell/widgets/PopupAnimator.h"

#include "engine/core/Time.h"

namespace Velloran::Fizzlark {
namespace {

// The swell is gone at the end: 0.5 gives 0.575, 0.9 about 1.02, and 1 gives 1.
float Growth(float t) {
    constexpr float Swell = 0.15f;
    return (1 - std::cos(Pi * t)) / 2 * (1 + Swell * std::sin(Pi * t));
}

} // namespace

void PopupAnimator::OnEnable() {
    GetNode().SetLocalScale(0);
    timer = 0;
    isAnimating = true;
}

void PopupAnimator::OnUpdate() {
    if (!isAnimating) return;
    timer += Time::RealDelta();
    isAnimating = timer < animDuration;
    GetNode().SetLocalScale(isAnimating ? targetScale * Growth(timer / animDuration) : targetScale);
}

} // namespace Velloran::Fizzlark
