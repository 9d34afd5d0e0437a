/*
 * Lays out a text, picks the pixel size at which to paint its letters, and draws them in layers
 * from the back: shadow, outline, face. Each Draw lays out first, since ChooseRaster needs the
 * layout's em size, and DrawLayer needs the raster chosen. The glyphs held per letter and layer
 * fit one layout and one raster, so a change to either forgets them. Text that stands still and
 * upright snaps to whole pixels; other text is scaled from its painted size.
 */
#include "engine/graphics/TextBlock.h"

#include <utility>

#include <glm/common.hpp>

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/graphics/DrawList.h"
#include "engine/graphics/GlyphCache.h"
#include "engine/graphics/Typeface.h"

namespace Velloran {
namespace {

// Pixels to the em.
constexpr float SmallestShown = 1;
constexpr float SmallestMoving = 16;
// Larger text is painted at this size and stretched.
constexpr float LargestPainted = 384;
constexpr float SizeStep = 0.25f;
/// Below this, letters that all sit on whole pixels look unevenly spaced.
constexpr float SubpixelsBelow = 32;

constexpr float Subpixels = 3;
constexpr float MovingSizesPerOctave = 2;
/// How far from its pen a letter can leave ink, in ems.
constexpr float InkRange = 3;

/// A text that grows or shrinks borrows the next larger of a few sizes, instead of being painted for every frame.
float MovingSize(float shownEm) {
    // Sizes lie half an octave apart. For 20 pixels, log2 is about 4.32, doubled 8.64, rounded up
    // 9, which gives 2^4.5 or about 22.6. Rounding up means the picture is shrunk rather than
    // enlarged.
    const float step = std::ceil(std::log2(std::max(shownEm, SmallestMoving)) * MovingSizesPerOctave);
    return std::exp2(step / MovingSizesPerOctave);
}

bool IsUprightAndEven(const Transform& toScreen) {
    constexpr float Tolerance = 1e-4f;
    const float scale = toScreen.xAxis.x;
    // Rotation, skew or uneven scale makes the left side grow. A zero or negative scale fails as
    // well, since the right side is then not above zero.
    return Distance(toScreen.xAxis, {scale, 0}) + Distance(toScreen.yAxis, {0, scale}) < scale * Tolerance;
}

bool IsNearScreen(Vec2 point, float range) {
    return Rect{{-range, -range}, Vec2(Screen::Size()) + 2 * range}.Contains(point);
}

/// The gradient spans the line's capitals rather than each letter, so that it runs level through a word.
CornerColors Graded(const TextGradient& gradient, const Color& color, const Rect& bounds, float pixelsPerEm) {
    // Heights are shares of the capital height above the baseline. A glyph that ends halfway up
    // gets 0.5 and so the middle colours at its top; parts below the baseline clamp to the bottom
    // colours.
    const float bottom = Clamp01(bounds.min.y / (Typeface::CapHeight * pixelsPerEm));
    const float top = Clamp01(bounds.Max().y / (Typeface::CapHeight * pixelsPerEm));
    const auto left = [&](float height) { return color * Lerp(gradient.bottomLeft, gradient.topLeft, height); };
    const auto right = [&](float height) { return color * Lerp(gradient.bottomRight, gradient.topRight, height); };
    return {left(bottom), right(bottom), left(top), right(top)};
}

} // namespace

void TextBlock::SetText(std::string_view value) {
    if (value == text) return;
    text = value;
    arrangedFor.reset();
}

void TextBlock::SetStyle(const TextStyle& value) {
    SetColor(value.color);
    if (value == style) return;
    style = value;
    arrangedFor.reset();
}

const TextLayout& TextBlock::LayOut(Vec2 boxSize) {
    // After a reset arrangedFor is empty, which equals no size, so the text is arranged again even
    // for the same box.
    if (arrangedFor != boxSize) {
        layout.Arrange(text, style, boxSize);
        arrangedFor = boxSize;
        ForgetGlyphs();
    }
    return layout;
}

void TextBlock::Draw(DrawList& list, const Transform& toScreen, const Rect& box) {
    // Written as a negation so that an opacity that is not a number also draws nothing.
    if (!(style.color.a > 0)) return;
    LayOut(box.size);
    ChooseRaster(toScreen);
    if (raster.pixelsPerEm == 0) return;

    const Transform boxToScreen = toScreen * Transform{.origin = box.min};
    if (style.shadow) DrawLayer(list, boxToScreen, Layer::Shadow);
    if (style.outlineWidth > 0) DrawLayer(list, boxToScreen, Layer::Outline);
    DrawLayer(list, boxToScreen, Layer::Face);
}

void TextBlock::ChooseRaster(const Transform& toScreen) {
    const float shownEm = layout.EmSize() * std::max(Length(toScreen.xAxis), Length(toScreen.yAxis));
    // Must read lastShownEm before the next line replaces it. Text counts as resizing only if it
    // was also drawn in the frame just before, so one that reappears at a new size is painted
    // sharply at once.
    const bool wasShown = std::exchange(lastDrawnFrame, Time::Frame()) == Time::Frame() - 1 && lastShownEm > 0;
    const bool isResizing = !Approximately(std::exchange(lastShownEm, shownEm), shownEm) && wasShown;

    Raster chosen;
    if (shownEm >= SmallestShown && std::isfinite(shownEm)) {
        const float size = isResizing ? MovingSize(shownEm) : std::round(shownEm / SizeStep) * SizeStep;
        // Snapping needs one painted pixel per screen pixel, which borrowed sizes, stretched
        // pictures and tilted text do not have.
        chosen = {std::min(size, LargestPainted), !isResizing && size <= LargestPainted && IsUprightAndEven(toScreen)};
    }
    // Glyphs painted for another raster have the wrong size, so they go as soon as it changes.
    if (std::exchange(raster, chosen) != chosen) ForgetGlyphs();
}

void TextBlock::DrawLayer(DrawList& list, const Transform& boxToScreen, Layer layer) {
    const Vec2 shift = layer == Layer::Shadow ? style.shadow->offset * layout.EmSize() : Vec2{0, 0};
    const float unitsPerPixel = layout.EmSize() / raster.pixelsPerEm;
    const float subpixels = raster.pixelsPerEm < SubpixelsBelow ? Subpixels : 1;
    // Letters snap relative to the start, so that a word that slides does so in one piece.
    const Vec2 start = glm::round(boxToScreen.Apply(layout.Start())) + glm::round(boxToScreen.ApplyToVector(shift));

    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const auto& [character, pen] = layout.Letters()[i];
        Transform place{boxToScreen.xAxis * unitsPerPixel, boxToScreen.yAxis * unitsPerPixel,
                        boxToScreen.Apply(pen + shift)};
        // Judged by the pen's place before snapping, so letters far off the screen are neither
        // painted nor added to the list.
        if (!IsNearScreen(place.origin, InkRange * lastShownEm)) continue;

        float subpixel = 0;
        if (raster.snapped) {
            // Rounds the pen's distance from the start to a step, then splits it into whole pixels
            // and a remainder. With three steps to the pixel, 10.4 becomes 31 steps: 10 whole
            // pixels and a subpixel of 1/3.
            const Vec2 offset = boxToScreen.ApplyToVector(pen - layout.Start());
            const float steps = std::round(offset.x * subpixels);
            const float whole = std::floor(steps / subpixels);
            subpixel = (steps - whole * subpixels) / subpixels;
            // Drops the axes, so that the glyph is drawn unscaled on whole pixels; the subpixel is
            // already painted into its picture.
            place = {.origin = start + Vec2{whole, std::round(offset.y)}};
        }

        const Glyph& glyph = GlyphOf(i, layer, subpixel);
        if (!glyph.texture) continue;
        const Rect source{{0, 0}, glyph.bounds.size};
        const Color color = ColorOf(character, layer);
        if (layer == Layer::Face && style.gradient) {
            const CornerColors corners = Graded(*style.gradient, color, glyph.bounds, raster.pixelsPerEm);
            list.AddQuad(*glyph.texture, place, glyph.bounds, source, corners);
        } else {
            list.AddQuad(*glyph.texture, place, glyph.bounds, source, color);
        }
    }
}

const Glyph& TextBlock::GlyphOf(std::size_t index, Layer layer, float subpixel) {
    // Filled on first use and then kept. Holding the pointer also stops the cache from dropping
    // the glyph while this text uses it.
    GlyphPtr& glyph = glyphs[index][static_cast<std::size_t>(layer)];
    if (!glyph) {
        const TaggedCharacter& character = layout.Letters()[index].character;
        glyph = GlyphCache::Find({.code = character.code,
                                  .bold = character.bold,
                                  .pixelsPerEm = raster.pixelsPerEm,
                                  .subpixel = subpixel,
                                  .outline = layer == Layer::Face ? 0 : OutlineReach(style),
                                  .hollow = layer == Layer::Outline});
    }
    return *glyph;
}

// A character's own colour replaces the style's, but still fades with the style's opacity. With a
// face at 0.5, the outline has half its own opacity and the shadow a quarter.
Color TextBlock::ColorOf(const TaggedCharacter& character, Layer layer) const {
    const Color face = character.color ? character.color->WithAlpha(character.color->a * style.color.a) : style.color;
    if (layer == Layer::Face) return face;
    if (layer == Layer::Outline) return style.outlineColor.WithAlpha(style.outlineColor.a * face.a);
    // The shadow goes first in a fade, or it would darken the letters from behind.
    return style.shadow->color.WithAlpha(style.shadow->color.a * face.a * face.a);
}

void TextBlock::ForgetGlyphs() {
    // One empty slot for each letter, so that an index into the glyphs is also an index into the
    // letters.
    glyphs.assign(layout.Letters().size(), {});
}

} // namespace Velloran
