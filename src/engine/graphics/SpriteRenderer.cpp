/*
 * Draws one sprite as a single quad through its node's world transform, and measures its bounds
 * through the same transform.
 */
#include "engine/graphics/SpriteRenderer.h"

#include "engine/core/Node.h"
#include "engine/graphics/DrawList.h"

namespace Velloran {

Rect SpriteRenderer::Bounds() const {
    return GetNode().WorldTransform().Bounds(sprite ? sprite->Bounds() : Rect{});
}

void SpriteRenderer::Draw(DrawList& list, const Transform& worldToScreen) {
    if (!sprite || !sprite->texture) return;
    list.AddQuad(*sprite->texture, worldToScreen * GetNode().WorldTransform(), sprite->Bounds(), sprite->rect, color);
}

} // namespace Velloran
