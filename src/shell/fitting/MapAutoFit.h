#pragma once

#include "engine/core/Component.h"

namespace Velloran::Fizzlark {

/// Makes the scroll view on its node fill its parent, and scales the map inside to that width.
class MapAutoFit : public Component {
private:
    void OnStart() override { Run(FitNextFrame()); }
    Routine FitNextFrame();
    void FitContentToViewport();
};

} // namespace Velloran::Fizzlark
