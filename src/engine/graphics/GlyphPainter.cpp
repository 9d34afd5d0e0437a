#include "engine/graphics/GlyphPainter.h"

#include <vector>

#include <glm/common.hpp>

namespace Velloran {
namespace {

constexpr float Far = std::numeric_limits<float>::max();
/// Only a damaged font has a glyph this large.
constexpr int MaxGlyphSide = 2048;

/// For each pixel's centre, how far it is from the edges and whether they wind around it.
class DistanceField {
public:
    DistanceField(Int2 bottomLeft, Int2 pixelSize)
        : firstCenter(Vec2(bottomLeft) + 0.5f),
          size(pixelSize),
          squaredDistances(Index(0, size.y), Far),
          crossings(Index(0, size.y)) {}

    /// Distances beyond `range` are not measured.
    void Add(const GlyphEdge& edge, float range) {
        const Vec2 from = edge.from - firstCenter;
        const Vec2 to = edge.to - firstCenter;
        Measure(from, to, range);
        MarkCrossings(from, to);
    }

    /// Calls `visit(x, y, distance)` for every pixel; inside, the distance is negative.
    template <class Visitor>
    void ForEach(Visitor visit) const {
        for (int y = 0; y < size.y; ++y) {
            int winding = 0;
            for (int x = 0; x < size.x; ++x) {
                winding += crossings[Index(x, y)];
                visit(x, y, std::sqrt(squaredDistances[Index(x, y)]) * (winding != 0 ? -1.0f : 1.0f));
            }
        }
    }

private:
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y * size.x + x); }

    void Measure(Vec2 from, Vec2 to, float range) {
        const Int2 first = glm::max(Int2(glm::ceil(glm::min(from, to) - range)), 0);
        const Int2 last = glm::min(Int2(glm::max(from, to) + range), size - 1);
        const Vec2 along = to - from;
        const Vec2 progress = along / std::max(Dot(along, along), std::numeric_limits<float>::epsilon());
        for (int y = first.y; y <= last.y; ++y) {
            // Nearly all the time of painting goes here; without a branch the compiler does four pixels at once.
            float* row = &squaredDistances[Index(0, y)];
            const float up = static_cast<float>(y) - from.y;
            for (int x = first.x; x <= last.x; ++x) {
                const float across = static_cast<float>(x) - from.x;
                const float t = Clamp01(across * progress.x + up * progress.y);
                const float gapX = across - along.x * t;
                const float gapY = up - along.y * t;
                row[x] = std::min(row[x], gapX * gapX + gapY * gapY);
            }
        }
    }

    void MarkCrossings(Vec2 from, Vec2 to) {
        for (float y = std::ceil(std::min(from.y, to.y)); y < std::max(from.y, to.y); ++y) {
            const float x = std::ceil(Lerp(from.x, to.x, (y - from.y) / (to.y - from.y)));
            crossings[Index(static_cast<int>(x), static_cast<int>(y))] += to.y > from.y ? 1 : -1;
        }
    }

    Vec2 firstCenter;
    Int2 size;
    std::vector<float> squaredDistances;
    /// Edges that pass just left of a centre: those going up less those going down.
    std::vector<int> crossings;
};

/// The share of a pixel that is covered when the ink ends `reach` from the edges.
float Coverage(float distance, float reach) {
    return Clamp01(reach - distance + 0.5f);
}

} // namespace

GlyphBitmap PaintGlyph(std::span<const GlyphEdge> edges, float reach, std::optional<float> hollow) {
    if (edges.empty()) return {};
    Vec2 low{Far, Far};
    Vec2 high = -low;
    for (const auto& [from, to] : edges) {
        low = glm::min(low, glm::min(from, to));
        high = glm::max(high, glm::max(from, to));
    }
    const float range = reach + 1;
    const Int2 corner = glm::floor(low - range);
    const Int2 size = Int2(glm::ceil(high + range)) - corner;
    if (size.x > MaxGlyphSide || size.y > MaxGlyphSide) return {};

    DistanceField field(corner, size);
    for (const GlyphEdge& edge : edges) field.Add(edge, range + 1);
    Bitmap pixels(size, Rgba8::From(Colors::White));
    field.ForEach([&](int x, int y, float distance) {
        const float ink = Coverage(distance, reach) - (hollow ? Coverage(distance, *hollow) : 0);
        pixels.At(x, y).a = static_cast<std::uint8_t>(ink * 255 + 0.5f);
    });
    return {std::move(pixels), corner};
}

} // namespace Velloran
