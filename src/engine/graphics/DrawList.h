#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/graphics/Texture.h"

namespace Velloran {

struct Vertex {
    Vec2 position{0, 0};
    /// From 0 to 1 across the texture.
    Vec2 uv{0, 0};
    Color color;
};

struct CornerColors {
    Color bottomLeft;
    Color bottomRight;
    Color topLeft;
    Color topRight;
};

/// One frame's triangles from back to front, in screen pixels with y up. What is off screen, clipped away or fully
/// transparent is dropped here, so that its texture is never decoded. Once warm it allocates nothing.
class DrawList {
public:
    /// The next so many vertices are drawn with this texture.
    struct Run {
        TexturePtr texture;
        std::size_t vertexCount = 0;
    };

    /// Empties the list for a new frame.
    void Reset(Int2 screenSize);

    void AddQuad(Texture& texture, const Transform& toScreen, const Rect& local, const Rect& sourcePixels, Color color);
    void AddQuad(Texture& texture, const Transform& toScreen, const Rect& local, const Rect& sourcePixels,
                 const CornerColors& colors);
    /// Three indices to a triangle.
    void AddTriangles(Texture& texture, const Transform& toScreen, std::span<const Vertex> mesh,
                      std::span<const int> indices);

    /// Triangles are cut to it as they are added, so that a mask does not break a batch.
    void SetClip(std::optional<Rect> screenRect) { clip = screenRect; }

    /// Three to a triangle.
    std::span<const DeviceVertex> Vertices() const { return vertices; }
    std::span<const Run> Runs() const { return runs; }

private:
    enum class Coverage { Hidden, Cut, Whole };

    Coverage CoverageOf(std::span<const Vertex> polygon) const;
    /// A triangle or a convex quad, in screen pixels.
    void AddPolygon(Texture& texture, std::span<const Vertex> polygon);
    void AddCutTriangle(Texture& texture, const Vertex& a, const Vertex& b, const Vertex& c);
    void AddFan(Texture& texture, std::span<const Vertex> polygon);

    Vec2 screen{0, 0};
    std::optional<Rect> clip;
    std::vector<DeviceVertex> vertices;
    std::vector<Run> runs;
};

} // namespace Velloran
