/*
 * Converts the world size to pixels and then to canvas units at each late update, and puts the
 * element at the target's screen position.
 */
#include "shell/fitting/WorldCover.h"

#include "engine/graphics/Camera.h"
#include "engine/ui/Canvas.h"

namespace Velloran::Fizzlark {

void WorldCover::OnLateUpdate() {
    const Camera* camera = Camera::Main();
    if (!camera || !target) return;
    const Transform toScreen = camera->WorldToScreenTransform();
    const Vec2 span = toScreen.ApplyToVector(size) / Canvas::ScaleFactor();
    // Each side has its own minimum: by default a span of 60 by 200 becomes 96 by 200.
    GetNode().GetOrAdd<UiRect>().SetSize({std::max(span.x, leastSide), std::max(span.y, leastSide)});
    GetNode().SetPosition(toScreen.Apply(target->Position()));
}

} // namespace Velloran::Fizzlark
