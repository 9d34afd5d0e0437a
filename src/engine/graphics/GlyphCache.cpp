#include "engine/graphics/GlyphCache.h"

#include "engine/graphics/GlyphPainter.h"
#include "engine/graphics/Typeface.h"

namespace Velloran {
namespace {

/// Pixels by which a hollow outline reaches under its letter, so that no seam shows between them.
constexpr float Underlap = 1;
/// What an entry costs apart from its picture.
constexpr std::size_t OverheadPixels = 64;

Glyph Paint(const GlyphKey& key) {
    auto [edges, fattening] = Typeface::ShapeOf(key.code, key.bold);
    const Vec2 shift{key.subpixel, 0};
    for (GlyphEdge& edge : edges) edge = {edge.from * key.pixelsPerEm + shift, edge.to * key.pixelsPerEm + shift};

    const float letterReach = fattening * key.pixelsPerEm;
    const auto hollow = key.hollow ? std::optional(letterReach - Underlap) : std::nullopt;
    auto [bitmap, corner] = PaintGlyph(edges, letterReach + key.outline * key.pixelsPerEm, hollow);
    const Rect bounds{corner, bitmap.Size()};
    if (bounds.size.x == 0) return {};
    return {Texture::Create(std::move(bitmap)), bounds};
}

std::size_t Cost(const Glyph& glyph) {
    return static_cast<std::size_t>(glyph.bounds.size.x * glyph.bounds.size.y) + OverheadPixels;
}

} // namespace

GlyphPtr GlyphCache::Find(const GlyphKey& key) {
    GlyphCache& cache = Get();
    if (const auto found = cache.glyphs.find(key); found != cache.glyphs.end()) return found->second;

    if (cache.pixels > cache.limit) cache.DropUnused();
    GlyphPtr glyph = std::make_shared<const Glyph>(Paint(key));
    cache.glyphs.emplace(key, glyph);
    cache.pixels += Cost(*glyph);
    ++cache.painted;
    return glyph;
}

void GlyphCache::DropUnused() {
    std::erase_if(glyphs, [](const auto& entry) { return entry.second.use_count() == 1; });
    pixels = 0;
    for (const auto& [key, glyph] : glyphs) pixels += Cost(*glyph);
    // A screen that is full of large text still leaves room for the next glyphs.
    limit = std::max(PixelBudget, pixels + PixelBudget / 2);
}

} // namespace Velloran
