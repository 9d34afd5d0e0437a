#pragma once

#include <compare>
#include <map>
#include <memory>

#include "engine/core/Service.h"
#include "engine/graphics/Texture.h"

namespace Velloran {

struct GlyphKey {
    char32_t code = 0;
    bool bold = false;
    float pixelsPerEm = 0;
    /// How far right of a whole pixel the pen is.
    float subpixel = 0;
    /// How far the ink reaches beyond the letter, in ems.
    float outline = 0;
    /// Leaves the letter itself out, so that a fading outline does not show through it.
    bool hollow = false;

    auto operator<=>(const GlyphKey&) const = default;
};

struct Glyph {
    /// Null for a character without ink.
    TexturePtr texture;
    /// In the texture's pixels, from the whole pixel at the pen.
    Rect bounds;
};

using GlyphPtr = std::shared_ptr<const Glyph>;

/// Keeps the glyphs that have been painted. When they take too much room, those that no text holds are dropped.
class GlyphCache : public Service<GlyphCache> {
public:
    static constexpr std::size_t PixelBudget = 2'000'000;

    static GlyphPtr Find(const GlyphKey& key);

    static std::size_t PixelCount() { return Get().pixels; }
    /// Since launch.
    static int PaintCount() { return Get().painted; }

private:
    void DropUnused();

    std::map<GlyphKey, GlyphPtr> glyphs;
    std::size_t pixels = 0;
    std::size_t limit = PixelBudget;
    int painted = 0;
};

} // namespace Velloran
