#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Service.h"

namespace Velloran {

/// The game's one random generator. A seed gives the same numbers on every machine.
class Random : public Service<Random> {
public:
    /// From `min` up to, but not including, `end`; `min` when that range is empty.
    static int Int(int min, int end);
    /// Both ends included.
    static float Float(float min = 0, float max = 1);
    static Vec2 InsideUnitCircle();
    /// A point inside the unit sphere, seen from the front: likelier near the middle.
    static Vec2 InsideUnitSphere();

    explicit Random(std::uint64_t seed) : state(seed) {}

private:
    static std::uint64_t Next();

    std::uint64_t state;
};

/// Smooth noise from 0 to 1; the same everywhere and always.
float PerlinNoise(float x, float y);

} // namespace Velloran
