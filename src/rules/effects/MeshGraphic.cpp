/*
 * Stores a star's shape and builds it as a fan of triangles around a centre vertex, with tips and
 * notches taking turns along the rim.
 */
#include "rules/effects/MeshGraphic.h"

namespace Velloran::Fizzlark {

void MeshGraphic::SetStarShape(int pointCount, float outer, float inner, Color tips, Color center) {
    // At least 2, which also keeps the division by `corners` away from zero.
    points = std::max(pointCount, 2);
    outerRadius = outer;
    innerRadius = inner;
    colorA = tips;
    colorB = center;
    MarkDirty();
}

void MeshGraphic::FillMesh(Mesh& mesh) const {
    const int corners = 2 * points;
    const Color notchColor = Lerp(colorA, colorB, 0.5f);
    mesh.AddVertex({0, 0}, colorB);
    for (int i = 0; i < corners; ++i) {
        const bool isTip = i % 2 == 0;
        const Vec2 direction = Rotated({0, -1}, 360.0f * static_cast<float>(i) / static_cast<float>(corners));
        mesh.AddVertex(direction * (isTip ? outerRadius : innerRadius), isTip ? colorA : notchColor);
        // Vertex 0 is the centre, so the rim starts at 1. With 4 points there are 8 corners, and
        // the last triangle, (0, 8, 1), closes the ring.
        mesh.AddTriangle(0, i + 1, (i + 1) % corners + 1);
    }
}

} // namespace Velloran::Fizzlark
