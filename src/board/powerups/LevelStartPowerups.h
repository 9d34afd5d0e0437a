#pragma once

#include "engine/ui/Label.h"

namespace Velloran::Fizzlark {

/// Shows, before a level is entered, the powerups that the player owns and the moves that the level allows.
class LevelStartPowerups : public Component {
public:
    Ref<Label> pinText;
    Ref<Label> bombText;
    Ref<Label> colorBallText;
    Ref<Label> fireballText;
    Ref<Label> movesText;

    void Setup(int levelNumber);
    void RefreshCounts();

private:
    void OnEnable() override { RefreshCounts(); }
};

} // namespace Velloran::Fizzlark
