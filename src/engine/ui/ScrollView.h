#pragma once

#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiRect.h"

namespace Velloran {

/// Moves its content by drag, by the glide that follows a drag, and by the wheel; all on real time. It needs a graphic
/// that takes hits wherever it can be grabbed, and a `RectMask` if it is to clip.
class ScrollView final : public PointerHandler {
public:
    enum class Movement {
        Clamped,
        /// The content can be pulled past its ends, and springs back.
        Elastic,
    };

    /// When unset, the view's own rectangle.
    Ref<UiRect> viewport;
    /// A child of the viewport. It may be scaled. Where it is smaller than the viewport, it rests by its pivot.
    Ref<UiRect> content;
    bool horizontal = true;
    bool vertical = true;
    Movement movement = Movement::Elastic;
    /// Roughly the seconds that the spring takes.
    float elasticity = 0.1f;
    bool inertia = true;

    /// Brings a point of the content's own space as near to the middle of the viewport as the content's ends allow.
    void CenterOn(Vec2 contentPoint);

private:
    void OnAttach() override { GetNode().GetOrAdd<UiRect>(); }
    void OnDisable() override;
    void OnLateUpdate() override;
    Dragging DragMode() const override { return Dragging::PastThreshold; }
    void OnGrab(const PointerEvent&) override { velocity = {0, 0}; }
    void OnDragBegin(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnDragEnd(const PointerEvent&) override { dragging = false; }
    void OnWheel(const PointerEvent& event) override;

    const UiRect& View() const { return viewport ? *viewport : *GetNode().Get<UiRect>(); }
    /// 1 on an axis that scrolls, 0 on one that does not.
    Vec2 Axes() const { return {horizontal ? 1 : 0, vertical ? 1 : 0}; }
    /// The nearest anchored position at which the content leaves no gap in the viewport.
    Vec2 WithinEnds(Vec2 position) const;
    void JumpBy(Vec2 offset);
    void Coast(float seconds);

    bool dragging = false;
    Vec2 dragOrigin{0, 0};
    Vec2 contentOrigin{0, 0};
    Vec2 lastPosition{0, 0};
    Vec2 velocity{0, 0};
};

} // namespace Velloran
