/*
 * Works out the screen area of an opened card by widening its own rectangle around the texts and
 * controls in its tree.
 */
#include "shell/widgets/KeepClear.h"

#include <glm/common.hpp>

#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiRect.h"

namespace Velloran::Fizzlark {

// Measured in the card's own space, which its springing open scales.
Rect KeepClear::Extent() {
    Node& card = GetNode();
    const Rect own = card.GetOrAdd<UiRect>().LocalRect();
    Vec2 low = own.min;
    Vec2 high = own.Max();
    const auto take = [&](Node& part) {
        const Rect area = part.GetOrAdd<UiRect>().LocalRect();
        for (const Vec2 corner :
             {area.min, area.Max(), Vec2{area.min.x, area.Max().y}, Vec2{area.Max().x, area.min.y}}) {
            // Going to world space and back cancels the card's momentary scale, so a half-open
            // card measures the same as an open one.
            const Vec2 point = card.ToLocal(part.ToWorld(corner));
            low = glm::min(low, point);
            high = glm::max(high, point);
        }
    };
    for (Label* label : card.GetAllInTree<Label>()) take(label->GetNode());
    for (Control* control : card.GetAllInTree<Control>()) take(control->GetNode());
    const float scale = Canvas::ScaleFactor();
    // With a scale of 2, a low x of -100 and the card at 500, the left edge is 300.
    return {card.Position() + low * scale, (high - low) * scale};
}

} // namespace Velloran::Fizzlark
