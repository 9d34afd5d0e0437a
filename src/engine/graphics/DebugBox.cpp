/*
 * Collects boxes and texts during a frame and draws them together. Requests fill slots through
 * Add; Draw shows the first `count` slots and resets the count, leaving the slots for reuse.
 */
#include "engine/graphics/DebugBox.h"

#include <utility>

#include "engine/core/Screen.h"
#include "engine/graphics/DrawList.h"
#include "engine/graphics/Texture.h"

namespace Velloran {

void DebugBox::Box(const Rect& area, const Color& tint) {
    Get().Add(area, tint, "");
}

void DebugBox::Text(const Rect& area, std::string_view text, float fontSize) {
    const TextStyle style{
        .size = fontSize, .align = TextAlign::Left, .verticalAlign = TextVerticalAlign::Top, .shrinkToFit = true};
    // The reference must be used at once, since a later Add can grow the vector and move its
    // items.
    Get().Add(area, Colors::Clear, text).text.SetStyle(style);
}

DebugBox::Item& DebugBox::Add(const Rect& area, const Color& tint, std::string_view text) {
    if (count == items.size()) items.emplace_back();
    Item& item = items[count++];
    item.area = area;
    item.tint = tint;
    item.text.SetText(text);
    return item;
}

void DebugBox::Draw(DrawList& list) {
    for (auto& [area, tint, text] : std::span(items).first(std::exchange(count, 0))) {
        // Flips y: on a screen 600 high, an area from 10 to 30 below the top starts at 600 - 30 =
        // 570.
        const Rect onScreen{{area.min.x, static_cast<float>(Screen::Height()) - area.Max().y}, area.size};
        const TexturePtr& white = Texture::White();
        list.AddQuad(*white, {}, onScreen, {{0, 0}, white->Size()}, tint);
        text.Draw(list, {}, onScreen);
    }
}

} // namespace Velloran
