#pragma once

#include "engine/core/Node.h"

namespace Velloran::Fizzlark {

/// Grows its node from nothing, with a slight overshoot, each time it is enabled. Runs on real time.
class PopupAnimator : public Component {
public:
    float animDuration = 0.25f;

    bool IsAnimating() const { return isAnimating; }

private:
    void OnCreate() override { targetScale = GetNode().LocalScale(); }
    void OnEnable() override;
    void OnUpdate() override;

    Vec2 targetScale{1, 1};
    float timer = 0;
    bool isAnimating = false;
};

} // namespace Velloran::Fizzlark
