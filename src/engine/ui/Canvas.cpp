/*
 * Fits the reference size to the screen, and enlists each canvas with the Ui once its rectangle is
 * laid out.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Screen.h"
#include "engine/ui/Ui.h"

namespace Velloran {

float Canvas::ScaleFactor() {
    const Vec2 ratio = Vec2(Screen::Size()) / ReferenceSize;
    // A screen of 1080 by 2400 gives 1 and 1.25, so 1.
    return std::min(ratio.x, ratio.y);
}

Canvas& Canvas::RootCanvas() {
    const Node* parent = GetNode().Parent();
    Canvas* outer = parent ? parent->GetInParents<Canvas>() : nullptr;
    return outer ? outer->RootCanvas() : *this;
}

void Canvas::OnAttach() {
    rect = &GetNode().GetOrAdd<UiRect>();
    rect->canvas = this;
    rect->Layout();
    Ui::Get().Enlist(*this);
}

} // namespace Velloran
