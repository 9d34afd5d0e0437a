#pragma once

#include "engine/core/Component.h"

namespace Velloran::Fizzlark {

/// Makes the scroll view on its node fill its parent, and scales the map inside to that width.
class MapAutoFit : public Component {
public:
    void FitContentToViewport();

private:
    void OnStart() override { Run(FitNextFrame()); }
    Routine FitNextFrame();
};

} // namespace Velloran::Fizzlark
