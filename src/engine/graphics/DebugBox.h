#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Service.h"
#include "engine/graphics/TextBlock.h"

namespace Velloran {

/// Boxes and text over everything else, for one frame: ask again in every frame that should show them. They are drawn
/// in the order asked for. An area is in screen pixels, its `min` being its top left corner from the screen's top left.
class DebugBox : public Service<DebugBox> {
public:
    static void Box(const Rect& area, const Color& tint);
    /// Tagged white text from the area's top left, made smaller when it would not fit.
    static void Text(const Rect& area, std::string_view text, float fontSize);

    // ---- For the app

    /// Draws what was asked for, and forgets it.
    void Draw(DrawList& list);

private:
    struct Item {
        Rect area;
        Color tint;
        TextBlock text;
    };

    Item& Add(const Rect& area, const Color& tint, std::string_view text);

    /// Reused from frame to frame, so that a text that stays the same keeps its layout.
    std::vector<Item> items;
    std::size_t count = 0;
};

} // namespace Velloran
