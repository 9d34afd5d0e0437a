#pragma once

#include "engine/graphics/TextBlock.h"
#include "engine/ui/Graphic.h"

namespace Velloran {

/// Shows a text in its rectangle, in the graphic's `color`. Unlike other graphics it takes no hits unless asked to.
class Label final : public Graphic {
public:
    explicit Label(std::string_view text = "", const TextStyle& style = {});

    const std::string& Text() const { return block.Text(); }
    void SetText(std::string_view text) { block.SetText(text); }
    /// The style's colour and the graphic's `color` are one and the same.
    TextStyle Style() const;
    void SetStyle(const TextStyle& style);

    /// Where the letters are in the rectangle as it is now.
    const TextLayout& Layout() { return block.LayOut(GetRect().Size()); }

private:
    void Draw(DrawList& list, const Transform& toScreen, Color tint) override;

    TextBlock block;
};

} // namespace Velloran
