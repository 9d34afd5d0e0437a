/*
 * Keeps the text and its style in a `TextBlock`, while the colour lives in the graphic and reaches
 * the block as a tint when drawn.
 */
#include "engine/ui/Label.h"

namespace Velloran {

Label::Label(std::string_view text, const TextStyle& style) {
    takesHits = false;
    SetText(text);
    SetStyle(style);
}

TextStyle Label::Style() const {
    TextStyle style = block.Style();
    // The block's own colour may be the tint of the last draw.
    style.color = color;
    return style;
}

void Label::SetStyle(const TextStyle& style) {
    block.SetStyle(style);
    color = style.color;
}

void Label::Draw(DrawList& list, const Transform& toScreen, Color tint) {
    block.SetColor(tint);
    block.Draw(list, toScreen, GetRect().LocalRect());
}

} // namespace Velloran
