#pragma once

namespace Velloran {

/// Maps the share of the time that has passed, 0 to 1, to the share of the way that is done.
using Curve = float (*)(float t);

namespace Ease {

constexpr float OutQuad(float t) {
    return 1 - (1 - t) * (1 - t);
}

constexpr float InOutQuad(float t) {
    return t < 0.5f ? 2 * t * t : 1 - (2 - 2 * t) * (2 - 2 * t) / 2;
}

constexpr float OutCubic(float t) {
    return 1 - (1 - t) * (1 - t) * (1 - t);
}

constexpr float SmoothStep(float t) {
    return t * t * (3 - 2 * t);
}

/// Overshoots by about a tenth before it settles.
constexpr float OutBack(float t) {
    const float u = t - 1;
    return 1 + 2.70158f * u * u * u + 1.70158f * u * u;
}

} // namespace Ease
} // namespace Velloran
