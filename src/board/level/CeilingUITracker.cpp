/*
 * The ceiling's y is worked out again on every late update from the bar's bottom edge, so it
 * follows changes of layout or camera; x is left alone.
 */
#include "board/level/CeilingUITracker.h"

#include "engine/core/Log.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/Canvas.h"

namespace Velloran::Fizzlark {
namespace {

float BottomEdgeInWorld(const UiRect& bar, const Camera& camera) {
    const Vec2 corner = bar.GetNode().ToWorld(bar.LocalRect().min);
    // A bar under a canvas gives its corner in screen pixels, which the camera must convert.
    const bool inScreenPixels = bar.GetNode().GetInParents<Canvas>() != nullptr;
    return inScreenPixels ? camera.ScreenToWorld(corner).y : corner.y;
}

} // namespace

void CeilingUITracker::Align() {
    const Camera* camera = Camera::Main();
    if (!targetUIBar || !camera) return;
    const float barBottom = BottomEdgeInWorld(*targetUIBar, *camera);
    if (!std::isfinite(barBottom)) return;

    const float y = barBottom - extraGap;
    GetNode().SetPosition({GetNode().Position().x, y});
    // The node moves on every call, but the log line is written once.
    if (hasAligned) return;
    hasAligned = true;
    Log::Info("[CeilingUITracker] Ceiling positioned at Y={:.3f} (UI bar bottom={:.3f})", y, barBottom);
}

} // namespace Velloran::Fizzlark
