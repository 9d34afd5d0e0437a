#pragma once

#include "engine/graphics/SpriteRenderer.h"
#include "support/TestGame.h"

// Where things show, in screen pixels, for tests of what covers what.

namespace Velloran::Fizzlark {

/// Whether two rectangles share more than an edge.
inline bool Overlap(const Rect& a, const Rect& b) {
    return a.min.x < b.Max().x && b.min.x < a.Max().x && a.min.y < b.Max().y && b.min.y < a.Max().y;
}

/// What a sprite draws.
inline Rect Drawn(const SpriteRenderer& sprite) {
    const Rect world = sprite.Bounds();
    const Vec2 from = TestGame::OnScreen(world.min);
    return {from, TestGame::OnScreen(world.min + world.size) - from};
}

/// From the inner face of one side wall to that of the other.
inline std::pair<float, float> BoardSpan() {
    return {TestGame::OnScreen(Stage::FindNode("LeftWall")->Position()).x,
            TestGame::OnScreen(Stage::FindNode("RightWall")->Position()).x};
}

} // namespace Velloran::Fizzlark
