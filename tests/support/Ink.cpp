/*
 * Measures a label from its glyph outlines instead of its box. Both measures gather extremes in
 * the label's layout and share one step that carries them to the screen; the second keeps the
 * width of the ink but takes its height from baselines and capitals.
 */
#include "support/Ink.h"

#include <limits>

#include <glm/common.hpp>

#include "engine/graphics/Typeface.h"
#include "engine/ui/Label.h"

namespace Velloran {
namespace {

struct Span {
    // The corners start inside out, so that the first point taken replaces both.
    Vec2 low{std::numeric_limits<float>::max()};
    Vec2 high{std::numeric_limits<float>::lowest()};

    void Take(Vec2 point) {
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
};

/// In the label's layout, from the bottom left of its box.
Span InkIn(Label& label) {
    const TextLayout& layout = label.Layout();
    const float em = layout.EmSize();
    const float outline = OutlineReach(label.Style()) * em;
    Span ink;
    for (const TextLayout::Letter& letter : layout.Letters()) {
        const Typeface::Shape shape = Typeface::ShapeOf(letter.character.code, letter.character.bold);
        // With an em of 40, a fattening of 0.02 and an outline of 2, ink reaches 2.8 past each
        // edge.
        const float reach = shape.fattening * em + outline;
        for (const GlyphEdge& edge : shape.edges) {
            ink.Take(letter.pen + edge.to * em - reach);
            ink.Take(letter.pen + edge.to * em + reach);
        }
    }
    return ink;
}

Rect ToScreen(Label& label, const Span& span) {
    const Vec2 corner = label.GetRect().LocalRect().min;
    // The layout counts from the corner of the box, which need not be the node's origin.
    return label.GetNode().WorldTransform().Bounds({corner + span.low, span.high - span.low});
}

} // namespace

Rect InkOnScreen(Label& label) {
    return ToScreen(label, InkIn(label));
}

Rect LinesOnScreen(Label& label) {
    Span lines = InkIn(label);
    const float em = label.Layout().EmSize();
    // Only the height is measured anew; the sides stay those of the ink.
    lines.low.y = std::numeric_limits<float>::max();
    lines.high.y = std::numeric_limits<float>::lowest();
    for (const TextLayout::Letter& letter : label.Layout().Letters()) {
        const float capitals = (Typeface::CapHeight + 2 * Typeface::Fattening(letter.character.bold)) * em;
        lines.low.y = std::min(lines.low.y, letter.pen.y);
        lines.high.y = std::max(lines.high.y, letter.pen.y + capitals);
    }
    return ToScreen(label, lines);
}

} // namespace Velloran
