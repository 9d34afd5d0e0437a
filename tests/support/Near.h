/*
 * Compares points and rectangles with a tolerance, and answers with a gtest result that carries
 * the actual values when they differ.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/core/Math.h"

namespace Velloran {

inline testing::AssertionResult Near(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
    if (Distance(actual, expected) <= tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure() << actual.x << ", " << actual.y << " is not " << expected.x << ", "
                                       << expected.y;
}

inline testing::AssertionResult Near(const Rect& actual, const Rect& expected) {
    // Position and size share one allowance: 0.006 off in each adds up to 0.012 and fails.
    if (Distance(actual.min, expected.min) + Distance(actual.size, expected.size) < 0.01f) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "it is " << actual.size.x << " x " << actual.size.y << " at " << actual.min.x
                                       << ", " << actual.min.y;
}

} // namespace Velloran
