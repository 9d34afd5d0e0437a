#pragma once

#include "engine/ui/ShapeGraphic.h"

namespace Velloran::Fizzlark {

/// A star drawn without a picture, around the pivot and with its first tip down. Its radii alone give it its size.
class MeshGraphic : public ShapeGraphic {
public:
    /// Fewer than two points count as two, which is a diamond.
    void SetStarShape(int pointCount, float outer, float inner, Color tips, Color center);

private:
    void FillMesh(Mesh& mesh) const override;

    int points = 4;
    float outerRadius = 8;
    float innerRadius = 3.2f;
    /// The tips.
    Color colorA = Colors::Yellow;
    /// The centre.
    Color colorB = Colors::White;
};

} // namespace Velloran::Fizzlark
