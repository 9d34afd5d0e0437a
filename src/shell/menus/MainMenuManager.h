#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/DateTime.h"

namespace Velloran {
class Button;
class Label;
} // namespace Velloran

namespace Velloran::Fizzlark {

/// Wires the main menu's buttons and keeps its figures current. Any button, label or panel may be missing.
class MainMenuManager : public Component {
public:
    Ref<Button> playButton;
    Ref<Button> settingsButton;
    Ref<Button> dailySpinButton;
    Ref<Button> instagramButton;
    Ref<Button> linkedinButton;
    Ref<Button> facebookButton;
    Ref<Button> loginButton;
    /// Keeps the text that the scene gave it.
    Ref<Label> playerLevelText;
    Ref<Label> livesText;
    Ref<Label> dropsText;
    /// Written only by a running timer, so the scene gives it a text that suits full lives.
    Ref<Label> lifeTimerText;
    Ref<Node> settingsPanel;

    void OnTimerTick(TimeSpan remaining);

private:
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

    void OnPlay();
    void OnSettings();
    void OnDailySpin();
    void OpenSocial(const std::string& url);

    void RefreshDisplays();
    void OnDropsChanged(int balance);
    void OnLivesChanged(int lives);
};

} // namespace Velloran::Fizzlark
