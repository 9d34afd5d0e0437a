#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/DateTime.h"

namespace Velloran {
class Label;
}

namespace Velloran::Fizzlark {

/// Keeps the label on its node true between the ticks of the lives' timer, which come up to a second after a screen
/// opens or the lives change, and not at all while they are full. For full lives it puts back the label's own text.
class LifeTimerKeeper : public Component {
public:
    /// A tick for this label alone: bind it to whatever writes the countdown.
    Event<TimeSpan> Tick;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;
    void Refresh();

    Ref<Label> label;
    std::string fullText;
    bool isStale = false;
};

} // namespace Velloran::Fizzlark
