#pragma once

#include <vector>

#include "engine/graphics/DrawList.h"
#include "engine/ui/Graphic.h"

namespace Velloran {

/// Triangles in a node's own space.
struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<int> indices;

    void AddVertex(Vec2 position, Color color) { vertices.push_back({position, {0, 0}, color}); }
    void AddTriangle(int a, int b, int c) { indices.insert(indices.end(), {a, b, c}); }
};

/// An element whose mesh the program fills.
class ShapeGraphic : public Graphic {
public:
    /// Has the mesh filled again before it is next used.
    void MarkDirty() { dirty = true; }
    const Mesh& GetMesh();

protected:
    /// Plain white unless overridden, so that the vertex colours show as they are.
    virtual Texture& MainTexture() const;
    /// `mesh` comes empty.
    virtual void FillMesh(Mesh& mesh) const = 0;

private:
    void Draw(DrawList& list, const Transform& toScreen, Color tint) final;

    Mesh filled;
    std::vector<Vertex> tinted;
    bool dirty = true;
};

} // namespace Velloran
