/*
 * Works out the height of the notch once, two frames after the start, and lowers the bar and its
 * extra elements by a share of it.
 */
#include "shell/fitting/SafeAreaTopBar.h"

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"

namespace Velloran::Fizzlark {
namespace {

void MoveDown(UiRect* rect, float drop) {
    if (rect) rect->SetAnchoredPosition(rect->AnchoredPosition() - Vec2{0, drop});
}

} // namespace

Routine SafeAreaTopBar::Drop() {
    // Whatever lays the bar out as the scene begins goes first.
    co_await NextFrame();
    co_await NextFrame();

    // Screen y grows upwards, so this is the gap above the safe area: a screen 2400 high with a
    // safe top at 2300 gives 100.
    const float notch = static_cast<float>(Screen::Height()) - Screen::SafeArea().Max().y;
    if (notch <= 0) {
        Log::Info("[SafeAreaTopBar] No notch detected, no drop needed.");
        co_return;
    }
    const float scale = GetNode().GetInParents<Canvas>() ? Canvas::ScaleFactor() : 1;
    // Pixels become canvas units before the multiplier applies: a notch of 100 at a canvas scale
    // of 2 and a multiplier of 0.5 gives a drop of 25.
    const float drop = notch / scale * dropMultiplier;
    MoveDown(GetNode().Get<UiRect>(), drop);
    for (const Ref<UiRect>& element : extraElementsToDrop) MoveDown(element.Get(), drop);
    Log::Info("[SafeAreaTopBar] Notch={}px, drop={:.1f}px (mult={}), extras={}", notch, drop, dropMultiplier,
              extraElementsToDrop.size());
}

} // namespace Velloran::Fizzlark
