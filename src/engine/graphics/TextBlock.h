#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/graphics/TextLayout.h"

namespace Velloran {

class DrawList;
struct Glyph;

/// A text in a style. It is laid out when something changes, and painted at the size that it has on the screen.
class TextBlock {
public:
    const std::string& Text() const { return text; }
    void SetText(std::string_view value);
    const TextStyle& Style() const { return style; }
    void SetStyle(const TextStyle& value);
    /// The style's colour alone, which needs no new layout.
    void SetColor(const Color& color) { style.color = color; }

    const TextLayout& LayOut(Vec2 boxSize);
    /// Shadows first, then all outlines, then the letters.
    void Draw(DrawList& list, const Transform& toScreen, const Rect& box);

private:
    enum class Layer { Shadow, Outline, Face, Count };

    /// How the letters meet the screen's pixels.
    struct Raster {
        float pixelsPerEm = 0;
        bool snapped = false;

        bool operator==(const Raster&) const = default;
    };

    /// A letter's glyph for each layer, found when first drawn.
    using Glyphs = std::array<std::shared_ptr<const Glyph>, static_cast<std::size_t>(Layer::Count)>;

    void ChooseRaster(const Transform& toScreen);
    void DrawLayer(DrawList& list, const Transform& boxToScreen, Layer layer);
    const Glyph& GlyphOf(std::size_t index, Layer layer, float subpixel);
    Color ColorOf(const TaggedCharacter& character, Layer layer) const;
    void ForgetGlyphs();

    std::string text;
    TextStyle style;

    TextLayout layout;
    /// The size of the box that `layout` is for; nothing when the layout is out of date.
    std::optional<Vec2> arrangedFor;

    std::vector<Glyphs> glyphs;
    Raster raster;
    float lastShownEm = 0;
    int lastDrawnFrame = 0;
};

} // namespace Velloran
