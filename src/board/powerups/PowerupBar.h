#pragma once

#include <optional>

#include "board/powerups/PowerupType.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace Velloran::Fizzlark {

/// The row of powerup buttons in a level. One that has run out says "AD", since pressing it then offers one.
class PowerupBar : public Component {
public:
    Ref<Button> pinButton;
    Ref<Button> bombButton;
    Ref<Button> colorBallButton;
    Ref<Button> fireballButton;

    Ref<Label> pinCount;
    Ref<Label> bombCount;
    Ref<Label> colorBallCount;
    Ref<Label> fireballCount;

    void Activate(PowerupType type);
    void RefreshCounts();

private:
    struct Slot {
        PowerupType type;
        Ref<Button> button;
        Ref<Label> label;
    };

    void OnStart() override;
    void OnStateChanged(std::optional<PowerupType> /*active*/) { RefreshCounts(); }

    std::array<Slot, AllPowerups.size()> Slots() const;
    static void SetLabel(const Slot& slot, int count);
};

} // namespace Velloran::Fizzlark
