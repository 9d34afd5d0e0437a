#pragma once

#include "engine/core/Component.h"
#include "engine/core/Easing.h"

namespace Velloran::Fizzlark {

/// Turns its node to an angle: some whole turns, then the rest of the way, always counter-clockwise.
class SpinWheel : public Component {
public:
    Curve AnimationCurve = Ease::OutQuad;
    float spinTime = 4;
    float baseRotations = 4;

    bool IsSpinning() const { return spinning; }
    /// Ignored during a spin. A wheel that is hidden, now or on the way, goes straight to the angle.
    void SpinToAngle(float absoluteTargetAngle);
    void Spin();

private:
    void OnDisable() override;
    Routine Turn();
    void Land();

    bool spinning = false;
    float target = 0;
};

} // namespace Velloran::Fizzlark
