/*
 * Works out a node's position and size from anchors, pivot and offsets, and passes the outcome on
 * to the child rectangles. Setters store their value and end in Place, directly or through Layout,
 * which feeds it the current anchored position. Place moves the node, then Resize lays out the
 * children if the local rectangle has changed.
 */
#include "engine/ui/UiRect.h"

#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Ui.h"

namespace Velloran {

void UiRect::SetAnchors(Vec2 min, Vec2 max) {
    anchorMin = min;
    anchorMax = max;
    Layout();
}

void UiRect::SetPivot(Vec2 value) {
    pivot = value;
    Layout();
}

Vec2 UiRect::AnchoredPosition() const {
    const Vec2 position = GetNode().LocalPosition();
    // A node that is not where the last layout put it has been moved directly, so its offset is
    // measured afresh: at 130 with the anchor point at 100, it is 30.
    return position == placedAt ? anchoredPosition : position - anchorPoint;
}

void UiRect::SetAnchoredPosition(Vec2 value) {
    Place(value);
}

void UiRect::SetSizeOffset(Vec2 value) {
    sizeOffset = value;
    Layout();
}

void UiRect::SetSize(Vec2 value) {
    SetSizeOffset(value - AnchorSpan());
}

void UiRect::SetWidth(float value) {
    SetSizeOffset({value - AnchorSpan().x, sizeOffset.y});
}

void UiRect::SetHeight(float value) {
    SetSizeOffset({sizeOffset.x, value - AnchorSpan().y});
}

void UiRect::Stretch(Vec2 leftAndBottom, Vec2 rightAndTop) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeOffset = -(leftAndBottom + rightAndTop);
    // With margins of 10 and 30 the size offset is -40; a pivot of 0.5 then puts the node 10 - 20
    // = -10 from the parent's centre.
    Place(leftAndBottom + sizeOffset * pivot);
}

void UiRect::CopyPlacement(const UiRect& other) {
    anchorMin = other.anchorMin;
    anchorMax = other.anchorMax;
    pivot = other.pivot;
    sizeOffset = other.sizeOffset;
    Place(other.AnchoredPosition());
}

bool UiRect::ContainsScreenPoint(Vec2 point) const {
    // The bounds come first: a rectangle scaled to nothing would find every point at its pivot.
    return ScreenRect().Contains(point) && LocalRect().Contains(GetNode().ToLocal(point));
}

UiRect* UiRect::ParentRect() const {
    const Node* parent = GetNode().Parent();
    return parent ? parent->Get<UiRect>() : nullptr;
}

void UiRect::OnAttach() {
    // A node that was moved before it had a rectangle stays where it was put.
    anchorPoint = AnchorPointIn(ParentArea());
    Layout();
}

void UiRect::OnParentChanged(Keep keep) {
    if (keep == Keep::Local) {
        Layout();
    } else {
        // Size and position stay, so the offsets are worked out against the new parent: a size of
        // 200 over an anchor span of 150 leaves 50.
        sizeOffset = size - AnchorSpan();
        Place(GetNode().LocalPosition() - AnchorPointIn(ParentArea()));
    }
}

Rect UiRect::ParentArea() const {
    const UiRect* parent = ParentRect();
    return parent ? parent->LocalRect() : Rect{};
}

Vec2 UiRect::AnchorPointIn(const Rect& area) const {
    return area.min + area.size * (anchorMin + (anchorMax - anchorMin) * pivot);
}

Vec2 UiRect::AnchorSpan() const {
    return ParentArea().size * (anchorMax - anchorMin);
}

void UiRect::Place(Vec2 anchored) {
    Node& owner = GetNode();
    // A root canvas fills the screen whatever its anchors and offsets say: 1920 pixels at a scale
    // factor of 2 make it 960 units wide.
    if (canvas && canvas->IsRoot()) {
        const Vec2 screen = Screen::Size();
        owner.SetLocalScale(Canvas::ScaleFactor());
        owner.SetPosition(screen * pivot);
        Resize(screen / Canvas::ScaleFactor());
        return;
    }
    const Rect area = ParentArea();
    anchoredPosition = anchored;
    anchorPoint = AnchorPointIn(area);
    placedAt = anchorPoint + anchored;
    owner.SetLocalPosition(placedAt);
    Resize(area.size * (anchorMax - anchorMin) + sizeOffset);
}

void UiRect::Resize(Vec2 newSize) {
    const bool resized = std::exchange(size, newSize) != newSize;
    // A new pivot shifts the local rectangle without resizing it: the children are then laid out
    // again, but SizeChanged is not raised.
    if (std::exchange(childArea, LocalRect()) == LocalRect()) return;
    // By index, as a child's handler may change the tree.
    for (int i = 0; i < GetNode().ChildCount(); ++i) {
        if (auto* child = GetNode().Child(i).Get<UiRect>()) child->Layout();
    }
    if (resized) Ui::Guarded(*this, [this] { SizeChanged.Raise(); });
}

} // namespace Velloran
