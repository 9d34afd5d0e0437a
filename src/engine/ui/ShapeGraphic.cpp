/*
 * Keeps the filled mesh between draws and fills it again only after `MarkDirty`. Tinting works on
 * a copy, so tints don't pile up on the stored colours.
 */
#include "engine/ui/ShapeGraphic.h"

#include "engine/graphics/Texture.h"

namespace Velloran {

const Mesh& ShapeGraphic::GetMesh() {
    if (std::exchange(dirty, false)) {
        filled.vertices.clear();
        filled.indices.clear();
        FillMesh(filled);
    }
    return filled;
}

Texture& ShapeGraphic::MainTexture() const {
    return *Texture::White();
}

void ShapeGraphic::Draw(DrawList& list, const Transform& toScreen, Color tint) {
    const Mesh& mesh = GetMesh();
    // A member, so that its storage can be reused by later draws.
    tinted = mesh.vertices;
    for (Vertex& vertex : tinted) vertex.color = vertex.color * tint;
    list.AddTriangles(MainTexture(), toScreen, tinted, mesh.indices);
}

} // namespace Velloran
