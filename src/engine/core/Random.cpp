/*
 * Derives its random values from one 64-bit state that moves on with each draw, so the order of
 * calls decides the results. Points in a circle or sphere come from repeated tries and use up a
 * varying number of draws. The Perlin noise stands apart and leaves that state alone.
 */
#include "engine/core/Random.h"

#define STB_PERLIN_IMPLEMENTATION
#include <stb/stb_perlin.h>

namespace Velloran {
namespace {

Vec2 InsideUnitBall(bool hasDepth) {
    while (true) {
        const Vec2 point{Random::Float(-1, 1), Random::Float(-1, 1)};
        const float depth = hasDepth ? Random::Float(-1, 1) : 0;
        if (Dot(point, point) + depth * depth <= 1) return point;
    }
}

} // namespace

// SplitMix64; the standard library's distributions differ from one implementation to the next.
std::uint64_t Random::Next() {
    std::uint64_t bits = Get().state += 0x9E3779B97F4A7C15;
    bits = (bits ^ (bits >> 30)) * 0xBF58476D1CE4E5B9;
    bits = (bits ^ (bits >> 27)) * 0x94D049BB133111EB;
    return bits ^ (bits >> 31);
}

int Random::Int(int min, int end) {
    if (end <= min) return min;
    // Widened first, as a range from -2147483648 to 2147483647 would overflow an int.
    const auto count = static_cast<std::uint64_t>(std::int64_t{end} - min);
    return static_cast<int>(min + static_cast<std::int64_t>(Next() % count));
}

float Random::Float(float min, float max) {
    constexpr int Bits = std::numeric_limits<float>::digits;
    constexpr float Largest = (1 << Bits) - 1;
    // The top 24 bits fit a float exactly; all ones gives 16777215 / 16777215 = 1, so `max` can be
    // reached.
    return std::lerp(min, max, static_cast<float>(Next() >> (64 - Bits)) / Largest);
}

Vec2 Random::InsideUnitCircle() {
    return InsideUnitBall(false);
}

Vec2 Random::InsideUnitSphere() {
    return InsideUnitBall(true);
}

float PerlinNoise(float x, float y) {
    return Clamp01(0.5f + 0.5f * stb_perlin_noise3(x, y, 0, 0, 0, 0));
}

} // namespace Velloran
