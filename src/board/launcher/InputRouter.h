#pragma once

#include "engine/core/Math.h"

namespace Velloran::Fizzlark {

/// Makes one pointer of the finger and the mouse. A press is followed on the device that began it, and the finger wins
/// when both press at once.
class InputRouter {
public:
    enum class PointerSource { None, Mouse, Touch };

    // Ask these three in this order: the first notes which device pressed, and the others go by that.
    static bool PrimaryDown();
    static bool PrimaryHeld();
    static bool PrimaryUp();

    /// The right mouse button.
    static bool SecondaryDown();
    static bool EscapeDown();
    static bool DebugToggleDown();

    static Vec2 PointerScreenPosition();

    /// For the start of a run.
    static void Reset();

private:
    static inline PointerSource activePointer = PointerSource::None;
    static inline Vec2 lastPointerScreenPos{0, 0};
};

} // namespace Velloran::Fizzlark
