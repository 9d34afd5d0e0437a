/*
 * Turns quads and meshes into a flat list of screen triangles, grouped into runs that share a
 * texture. Every shape goes through AddPolygon, where CoverageOf decides whether it is dropped,
 * emitted whole or cut to the clip, and AddFan writes what remains. Drawing order is kept, so only
 * shapes added one after another can share a run. Reset comes first in a frame, as it sets the
 * screen size that the visibility test needs and removes the old clip.
 */
#include "engine/graphics/DrawList.h"

#include <array>

namespace Velloran {
namespace {

/// Screen pixels to a texel below which a picture's half-size stand-in looks better than the picture.
constexpr float ReducedBelowScale = 0.42f;

/// A triangle cut by four edges has seven corners at most; the rest is slack for rounding in slivers.
struct CutPolygon {
    std::array<Vertex, 16> corners;
    std::size_t count = 0;

    void Add(const Vertex& corner) { corners[count++] = corner; }
};

/// Keeps what lies above `limit` on that axis when `side` is 1, below it when -1.
CutPolygon Cut(const CutPolygon& polygon, int axis, float limit, float side) {
    CutPolygon kept;
    for (std::size_t i = 0; i < polygon.count; ++i) {
        const Vertex& from = polygon.corners[i];
        const Vertex& to = polygon.corners[(i + 1) % polygon.count];
        // Distances to the limit, positive on the side that is kept.
        const float fromInside = (from.position[axis] - limit) * side;
        const float toInside = (to.position[axis] - limit) * side;
        if (fromInside >= 0) kept.Add(from);
        // A corner exactly on the limit has distance 0: it is kept above and adds no crossing
        // here, so it does not appear twice.
        if (fromInside * toInside >= 0) continue;
        // The signs differ here, so the divisor is not zero. Going from 2 inside to 6 outside, t
        // is 2 / (2 + 6) = 0.25.
        const float t = fromInside / (fromInside - toInside);
        kept.Add({Lerp(from.position, to.position, t), Lerp(from.uv, to.uv, t), Lerp(from.color, to.color, t)});
    }
    return kept;
}

bool IsMuchReduced(Vec2 screenEdge, float texels) {
    // Compares squared lengths, which saves a square root. For 100 texels the edge must be shorter
    // than 42 pixels.
    const float limit = texels * ReducedBelowScale;
    return Dot(screenEdge, screenEdge) < limit * limit;
}

} // namespace

void DrawList::Reset(Int2 screenSize) {
    screen = screenSize;
    clip.reset();
    vertices.clear();
    runs.clear();
}

void DrawList::AddQuad(Texture& texture, const Transform& toScreen, const Rect& local, const Rect& sourcePixels,
                       Color color) {
    AddQuad(texture, toScreen, local, sourcePixels, CornerColors{color, color, color, color});
}

void DrawList::AddQuad(Texture& texture, const Transform& toScreen, const Rect& local, const Rect& sourcePixels,
                       const CornerColors& colors) {
    const Vec2 corner = toScreen.Apply(local.min);
    const Vec2 across = toScreen.xAxis * local.size.x;
    const Vec2 up = toScreen.yAxis * local.size.y;
    const Vec2 uvMin = sourcePixels.min / Vec2(texture.Size());
    const Vec2 uvMax = sourcePixels.Max() / Vec2(texture.Size());
    const std::array<Vertex, 4> quad{{{corner, uvMin, colors.bottomLeft},
                                      {corner + across, {uvMax.x, uvMin.y}, colors.bottomRight},
                                      {corner + across + up, uvMax, colors.topRight},
                                      {corner + up, {uvMin.x, uvMax.y}, colors.topLeft}}};
    const bool reduced = IsMuchReduced(across, sourcePixels.size.x) && IsMuchReduced(up, sourcePixels.size.y);
    AddPolygon(reduced ? texture.Reduced() : texture, quad);
}

void DrawList::AddTriangles(Texture& texture, const Transform& toScreen, std::span<const Vertex> mesh,
                            std::span<const int> indices) {
    const auto placed = [&](std::size_t i) {
        Vertex vertex = mesh[static_cast<std::size_t>(indices[i])];
        vertex.position = toScreen.Apply(vertex.position);
        return vertex;
    };
    // The bound skips an incomplete triple at the end and copes with an empty list.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        AddPolygon(texture, std::array{placed(i), placed(i + 1), placed(i + 2)});
    }
}

DrawList::Coverage DrawList::CoverageOf(std::span<const Vertex> polygon) const {
    Vec2 low = polygon[0].position;
    Vec2 high = low;
    bool shows = false;
    for (const Vertex& vertex : polygon) {
        const Vec2 at = vertex.position;
        // The sum is not finite if either coordinate is NaN or infinite. NaN has to be caught
        // here, since the comparisons below would not notice it.
        if (!std::isfinite(at.x + at.y)) return Coverage::Hidden;
        low = {std::min(low.x, at.x), std::min(low.y, at.y)};
        high = {std::max(high.x, at.x), std::max(high.y, at.y)};
        shows = shows || vertex.color.a > 0;
    }
    const auto overlaps = [&](Vec2 min, Vec2 max) {
        // Strict comparisons, so a shape that only touches an edge, or has no width or height,
        // counts as outside.
        return std::max(low.x, min.x) < std::min(high.x, max.x) && std::max(low.y, min.y) < std::min(high.y, max.y);
    };
    // Tests bounding boxes only, so a slanted shape near a corner may be kept although none of it
    // shows.
    if (!shows || !overlaps({0, 0}, screen)) return Coverage::Hidden;
    if (!clip) return Coverage::Whole;

    const Vec2 min = clip->min;
    const Vec2 max = clip->Max();
    if (!overlaps(min, max)) return Coverage::Hidden;
    return low.x >= min.x && low.y >= min.y && high.x <= max.x && high.y <= max.y ? Coverage::Whole : Coverage::Cut;
}

void DrawList::AddPolygon(Texture& texture, std::span<const Vertex> polygon) {
    const Coverage coverage = CoverageOf(polygon);
    if (coverage == Coverage::Whole) AddFan(texture, polygon);
    if (coverage != Coverage::Cut) return;
    // Splitting round the first corner works only for convex polygons.
    for (std::size_t i = 2; i < polygon.size(); ++i) AddCutTriangle(texture, polygon[0], polygon[i - 1], polygon[i]);
}

void DrawList::AddCutTriangle(Texture& texture, const Vertex& a, const Vertex& b, const Vertex& c) {
    CutPolygon polygon{{a, b, c}, 3};
    // Reads `clip` unchecked: only Coverage::Cut leads here, and that needs a clip. Each cut of a
    // convex shape leaves it convex, as AddFan requires.
    for (const int axis : {0, 1}) polygon = Cut(Cut(polygon, axis, clip->min[axis], 1), axis, clip->Max()[axis], -1);
    if (polygon.count >= 3) AddFan(texture, std::span(polygon.corners).first(polygon.count));
}

void DrawList::AddFan(Texture& texture, std::span<const Vertex> polygon) {
    // Outside 0..1 a texture's neighbours in the atlas would show.
    const auto packed = [](const Vertex& vertex) {
        return DeviceVertex{vertex.position, {Clamp01(vertex.uv.x), Clamp01(vertex.uv.y)}, Rgba8::From(vertex.color)};
    };
    const DeviceVertex hub = packed(polygon[0]);
    DeviceVertex rim = packed(polygon[1]);
    // Every triangle shares the first corner: a quad becomes 0, 1, 2 and 0, 2, 3, six vertices for
    // two triangles.
    for (const Vertex& next : polygon.subspan(2)) {
        vertices.push_back(hub);
        vertices.push_back(rim);
        rim = packed(next);
        vertices.push_back(rim);
    }
    // The texture must already be owned by a shared pointer. The run then keeps it alive until the
    // list is reset.
    if (runs.empty() || runs.back().texture.get() != &texture) runs.push_back({texture.shared_from_this()});
    runs.back().vertexCount += 3 * (polygon.size() - 2);
}

} // namespace Velloran
