#pragma once

#include <vector>

#include "engine/core/Node.h"

namespace Velloran {

class Canvas;
class Graphic;
class Group;
class RectMask;

/// The rectangle of an interface element, placed against the rectangle of its parent node. The anchors are shares of
/// the parent's; the pivot, a share of this one, is where the node is. Every change takes effect at once, down the
/// whole subtree, active or not.
class UiRect final : public Component {
public:
    static constexpr Vec2 Middle{0.5f, 0.5f};

    /// Raised once the children have followed.
    Event<> SizeChanged;

    Vec2 AnchorMin() const { return anchorMin; }
    Vec2 AnchorMax() const { return anchorMax; }
    void SetAnchors(Vec2 min, Vec2 max);
    void SetAnchor(Vec2 point) { SetAnchors(point, point); }
    Vec2 Pivot() const { return pivot; }
    void SetPivot(Vec2 value);

    /// From the anchors to the pivot. Moving the node changes it too.
    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 value);
    /// What the size has over the span of the anchors: with both at one point, the size itself.
    void SetSizeOffset(Vec2 value);

    Vec2 Size() const { return size; }
    float Width() const { return size.x; }
    float Height() const { return size.y; }
    /// These three leave the anchors as they are.
    void SetSize(Vec2 value);
    void SetWidth(float value);
    void SetHeight(float value);

    /// Covers the parent, less a margin at each side.
    void Stretch(Vec2 margin = {0, 0}) { Stretch(margin, margin); }
    void Stretch(Vec2 leftAndBottom, Vec2 rightAndTop);
    /// Takes over the anchors, pivot, anchored position and size offset.
    void CopyPlacement(const UiRect& other);

    /// In the node's own space.
    Rect LocalRect() const { return {-pivot * size, size}; }
    /// The upright bounds in screen pixels.
    Rect ScreenRect() const { return GetNode().WorldTransform().Bounds(LocalRect()); }
    bool ContainsScreenPoint(Vec2 point) const;

    /// Null when the parent node has none.
    UiRect* ParentRect() const;

    /// Scales how the subtree is drawn, about this rectangle's centre. Layout, hits and the node are left alone.
    float lookScale = 1;

private:
    friend class Canvas;
    friend class Graphic;
    friend class Group;
    friend class RectMask;
    friend class Ui;

    void OnAttach() override;
    void OnParentChanged(Keep keep) override;

    Rect ParentArea() const;
    Vec2 AnchorPointIn(const Rect& area) const;
    Vec2 AnchorSpan() const;
    void Layout() { Place(AnchoredPosition()); }
    void Place(Vec2 anchored);
    void Resize(Vec2 newSize);

    Vec2 anchorMin = Middle;
    Vec2 anchorMax = Middle;
    Vec2 pivot = Middle;
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeOffset{100, 100};

    // What the last layout came to.
    Vec2 size{0, 0};
    Vec2 anchorPoint{0, 0};
    Vec2 placedAt{0, 0};
    Rect childArea;

    // The node's other interface components sign in here, which saves drawing and hit tests the search for them.
    std::vector<Graphic*> graphics;
    Canvas* canvas = nullptr;
    Group* group = nullptr;
    RectMask* mask = nullptr;
};

} // namespace Velloran
