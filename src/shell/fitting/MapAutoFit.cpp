/*
 * Stretches the scroll view first, then scales its content by the width that results, one frame
 * after the start.
 */
#include "shell/fitting/MapAutoFit.h"

#include "engine/core/Log.h"
#include "engine/ui/ScrollView.h"

namespace Velloran::Fizzlark {

constexpr float Elasticity = 0.1f;

Routine MapAutoFit::FitNextFrame() {
    co_await NextFrame();
    FitContentToViewport();
}

void MapAutoFit::FitContentToViewport() {
    auto* scroll = GetNode().Get<ScrollView>();
    if (!scroll || !scroll->content) return;

    UiRect& own = *GetNode().Get<UiRect>();
    // Stretching comes before measuring, because the widths read below depend on it.
    own.Stretch();
    if (scroll->viewport) scroll->viewport->Stretch();

    const float viewWidth = scroll->viewport ? scroll->viewport->Width() : own.Width();
    const float contentWidth = scroll->content->Width();
    // Keeps a zero width out of the division below; the content then keeps its scale and the
    // scroll settings stay as they were.
    if (contentWidth <= 0 || viewWidth <= 0) {
        Log::Warning("[MapAutoFit] Could not get valid sizes. viewport={} content={}", viewWidth, contentWidth);
        return;
    }

    // A viewport 1080 wide over content 1440 wide gives 0.75.
    const float scale = viewWidth / contentWidth;
    scroll->content->GetNode().SetLocalScale(scale);
    // At that scale the content is just as wide as the viewport, which leaves nothing to scroll
    // sideways.
    scroll->horizontal = false;
    scroll->movement = ScrollView::Movement::Elastic;
    scroll->elasticity = Elasticity;
    Log::Info("[MapAutoFit] Viewport: {}, Content: {}, Scale: {:.3f}", viewWidth, contentWidth, scale);
}

} // namespace Velloran::Fizzlark
