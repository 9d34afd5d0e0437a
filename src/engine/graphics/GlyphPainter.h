#pragma once

#include <optional>
#include <span>

#include "engine/graphics/Bitmap.h"
#include "engine/graphics/FontFile.h"

namespace Velloran {

/// White, with the ink in its alpha and a clear rim.
struct GlyphBitmap {
    Bitmap pixels;
    /// Where its bottom left corner lies.
    Int2 corner{0, 0};
};

/// Paints whatever lies inside the edges or within `reach` of them, which rounds every corner and, unlike a stroked
/// path, cannot fold over in a narrow counter. Whatever lies within `hollow` is left out. All in pixels.
GlyphBitmap PaintGlyph(std::span<const GlyphEdge> edges, float reach, std::optional<float> hollow);

} // namespace Velloran
