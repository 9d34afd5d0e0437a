#pragma once

#include "engine/ui/UiRect.h"

namespace Velloran {

/// Clips the drawing and the hits of its node's subtree to the upright bounds of its rectangle.
class RectMask final : public Component {
public:
    UiRect& GetRect() const { return *GetNode().Get<UiRect>(); }

private:
    void OnAttach() override { GetNode().GetOrAdd<UiRect>().mask = this; }
};

} // namespace Velloran
