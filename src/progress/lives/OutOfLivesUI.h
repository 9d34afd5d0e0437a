#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/DateTime.h"

namespace Velloran {
class Button;
class Label;
class Toggle;
} // namespace Velloran

namespace Velloran::Fizzlark {

/// What a player sees who wants to play with no life left: the wait for the next one, and two for an ad.
class OutOfLivesUI : public Component {
public:
    /// Only ever shown; nothing charges it.
    int lifeCost = 200;
    Ref<Label> livesCountText;
    Ref<Label> costText;
    Ref<Label> timerText;
    std::vector<Ref<Toggle>> heartToggles;
    Ref<Button> watchAdButton;
    Ref<Button> closeButton;
    /// A tip for the first opening only.
    Ref<Label> hintText;

    void OnTimerTick(TimeSpan remaining);

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    void OnLivesChanged(int /*lives*/) { RefreshHearts(); }
    void RefreshHearts();
    void ShowTutorialHint();
    void OnWatchAdClicked();
    void Close();

    /// In radians.
    float pulseTimer = 0;
};

} // namespace Velloran::Fizzlark
