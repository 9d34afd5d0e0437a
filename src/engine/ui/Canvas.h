#pragma once

#include "engine/ui/UiRect.h"

namespace Velloran {

/// The top of a tree of interface elements, laid over the whole screen and drawn in sibling order. Under it a node's
/// world space is screen pixels. A canvas inside another changes neither layout nor drawing.
class Canvas final : public Component {
public:
    static constexpr Vec2 ReferenceSize{1080, 1920};
    /// A sprite with this many pixels per unit has its slice borders drawn at one canvas unit a pixel.
    static constexpr float ReferencePixelsPerUnit = 100;

    /// The higher is drawn over the lower; among equals, the newer.
    int sortingOrder = 0;

    /// Screen pixels per canvas unit: the most at which the whole reference size fits.
    static float ScaleFactor();

    UiRect& GetRect() const { return *rect; }
    /// The outermost canvas around this one, or this one.
    Canvas& RootCanvas();
    bool IsRoot() { return &RootCanvas() == this; }

private:
    void OnAttach() override;

    UiRect* rect = nullptr;
};

} // namespace Velloran
