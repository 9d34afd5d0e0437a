#pragma once

#include "engine/core/Component.h"

namespace Velloran::Fizzlark {

/// Logs which interface elements lie under each click or tap, to find the one that keeps a press from a button.
class UIClickDebugger : public Component {
public:
    /// The start-up hook that makes the one of the run.
    static void AutoStart();

private:
    void OnUpdate() override;
};

} // namespace Velloran::Fizzlark
