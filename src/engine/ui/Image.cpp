/*
 * Turns sprites and textures into tinted quads laid out in the node's own space, with `toScreen`
 * passed along to the draw list. `Image::Draw` picks the sprite to show and falls back on plain
 * white when there is nothing usable. It then draws one quad, or hands over to `DrawSliced` for up
 * to nine. The small helpers work on bare rectangles and keep no state.
 */
#include "engine/ui/Image.h"

#include <array>

#include "engine/graphics/DrawList.h"
#include "engine/ui/Canvas.h"

namespace Velloran {
namespace {

constexpr float SmallestPixelsPerUnit = 0.01f;

using Cuts = std::array<float, 4>;

/// The ends of the three slices along one side.
Cuts Slice(float start, float length, float firstBorder, float lastBorder) {
    const float borders = firstBorder + lastBorder;
    // Borders too long for the side shrink by one factor. With borders 30 and 10 on a side of 20,
    // `fit` is 0.5 and the cuts are 0, 15, 15 and 20, which leaves the middle slice empty.
    const float fit = borders > length ? length / borders : 1;
    return {start, start + firstBorder * fit, start + length - lastBorder * fit, start + length};
}

Rect Cell(const Cuts& xs, const Cuts& ys, std::size_t column, std::size_t row) {
    return {{xs[column], ys[row]}, {xs[column + 1] - xs[column], ys[row + 1] - ys[row]}};
}

bool HasArea(const Rect& rect) {
    return rect.size.x > 0 && rect.size.y > 0;
}

/// The largest rectangle of that shape inside `area`, leaning the way of the pivot.
Rect FitInside(const Rect& area, Vec2 shape, Vec2 pivot) {
    // Divides by the shape, so neither side of it may be zero; `Draw` checks that first. A 200 by
    // 100 shape in a 100 by 100 area gets the lesser scale, 0.5, and the 50 units left over in
    // height are split by the pivot.
    const Vec2 size = shape * std::min(area.size.x / shape.x, area.size.y / shape.y);
    return {area.min + (area.size - size) * pivot, size};
}

void DrawWhole(DrawList& list, const Transform& toScreen, const Rect& area, Texture& texture, Color tint) {
    if (HasArea(area)) list.AddQuad(texture, toScreen, area, Rect{{0, 0}, Vec2(texture.Size())}, tint);
}

} // namespace

void Image::Draw(DrawList& list, const Transform& toScreen, Color tint) {
    Rect area = GetRect().LocalRect();
    const float share = mode == Mode::Filled ? Clamp01(fillAmount) : 1;
    if (!HasArea(area) || share == 0) return;

    const Sprite* shown = overrideSprite ? overrideSprite.get() : sprite.get();
    // An empty source rectangle counts as no sprite, which also keeps zero out of the division in
    // `FitInside`.
    if (!shown || !shown->texture || !HasArea(shown->rect)) {
        area.size.x *= share;
        DrawWhole(list, toScreen, area, *Texture::White(), tint);
    } else if (mode == Mode::Sliced) {
        DrawSliced(list, toScreen, tint, *shown);
    } else {
        Rect source = shown->rect;
        // The fit comes before the cut, so that `fillAmount` is a share of the fitted picture.
        // Area and source are cut alike to avoid squeezing: at 0.25, a 200 wide area shows 50
        // units, filled from the first quarter of the source.
        if (preserveAspect) area = FitInside(area, source.size, GetRect().Pivot());
        area.size.x *= share;
        source.size.x *= share;
        list.AddQuad(*shown->texture, toScreen, area, source, tint);
    }
}

void Image::DrawSliced(DrawList& list, const Transform& toScreen, Color tint, const Sprite& shown) const {
    const Rect area = GetRect().LocalRect();
    const Rect& source = shown.rect;
    const Border& border = shown.border;
    // Units per sprite pixel. The floor keeps a zero density or multiplier from dividing by zero.
    const float pixel =
        Canvas::ReferencePixelsPerUnit / std::max(shown.pixelsPerUnit * pixelsPerUnitMultiplier, SmallestPixelsPerUnit);

    const Cuts xs = Slice(area.min.x, area.size.x, border.left * pixel, border.right * pixel);
    const Cuts ys = Slice(area.min.y, area.size.y, border.bottom * pixel, border.top * pixel);
    // The source is cut at the unscaled borders, in its own pixels, so that each cell on screen
    // pairs with the same cell of the sprite.
    const Cuts us = Slice(source.min.x, source.size.x, border.left, border.right);
    const Cuts vs = Slice(source.min.y, source.size.y, border.bottom, border.top);
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            const Rect cell = Cell(xs, ys, column, row);
            if (HasArea(cell)) list.AddQuad(*shown.texture, toScreen, cell, Cell(us, vs, column, row), tint);
        }
    }
}

void RawImage::Draw(DrawList& list, const Transform& toScreen, Color tint) {
    DrawWhole(list, toScreen, GetRect().LocalRect(), texture ? *texture : *Texture::White(), tint);
}

} // namespace Velloran
