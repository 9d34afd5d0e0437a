#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Velloran {

/// An upright orthographic view of the world that fills the screen, centred on its node.
class Camera : public Component {
public:
    /// Half the height of the world that is shown; above zero.
    float halfHeight = 5;
    Color clearColor = Colors::Black;

    /// The one that draws: the oldest that is switched on and on an active node. Null when there is none.
    static Camera* Main();

    /// Width over height.
    float Aspect() const;
    /// The part of the world that is shown.
    Rect View() const;

    Transform WorldToScreenTransform() const;
    Vec2 WorldToScreen(Vec2 point) const { return WorldToScreenTransform().Apply(point); }
    Vec2 ScreenToWorld(Vec2 pixel) const;
    /// The viewport runs from (0, 0) at the bottom left to (1, 1) at the top right.
    Vec2 ViewportToWorld(Vec2 point) const;

private:
    void OnAttach() override;
};

} // namespace Velloran
