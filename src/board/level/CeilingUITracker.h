#pragma once

#include "engine/ui/UiRect.h"

namespace Velloran::Fizzlark {

/// Keeps its node, the ceiling, right under the interface's top bar.
class CeilingUITracker : public Component {
public:
    Ref<UiRect> targetUIBar;
    /// In world units.
    float extraGap = 0.15f;

private:
    void OnStart() override { Align(); }
    void OnLateUpdate() override { Align(); }
    void Align();

    bool hasAligned = false;
};

} // namespace Velloran::Fizzlark
