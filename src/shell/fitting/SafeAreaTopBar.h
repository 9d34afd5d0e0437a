#pragma once

#include <vector>

#include "engine/ui/UiRect.h"

namespace Velloran::Fizzlark {

/// Moves a top bar down, once, to dodge the screen's notch.
class SafeAreaTopBar : public Component {
public:
    /// 1 is the notch's full height.
    float dropMultiplier = 0.5f;
    /// These drop by as much.
    std::vector<Ref<UiRect>> extraElementsToDrop;

private:
    void OnStart() override { Run(Drop()); }
    Routine Drop();
};

} // namespace Velloran::Fizzlark
