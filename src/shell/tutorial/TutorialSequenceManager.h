#pragma once

#include <string>
#include <string_view>

#include "engine/core/SingleInstance.h"

namespace Velloran::Fizzlark {

/// Walks a new player once through the map, the first level and the shops. Each hint waits to be dismissed, and the
/// step that it has come to is stored. It also introduces ice and rocks.
class TutorialSequenceManager : public SingleInstance<TutorialSequenceManager> {
public:
    /// In the order played. The numbers are stored.
    enum class TutorialStep {
        Intro_LevelSelect = 0,
        Intro_ClickPlay = 10,
        Aiming_Gameplay = 1,
        Powerups_Gameplay = 2,
        WinScreen = 3,
        Home_Phase2_Congrats = 4,
        Home_Phase2_Lives = 5,
        Home_Phase2_Coins = 6,
        Completed = 7,
    };

    static constexpr std::string_view StepKey = "Tutorial_State";
    static constexpr std::string_view OverlayName = "TutorialUI_Live";
    /// Holds 1 once that level's own hint has been shown.
    static std::string ShownKey(int level);

    /// A canvas of its own, with a `TutorialUI`.
    Template tutorialPanelPrefab;

    static TutorialStep CurrentStep();
    static void SetCurrentStep(TutorialStep step);

    void OnShotFired();
    void OnWinScreenOpened();

    /// Replaces any hint that is showing.
    void ShowTutorial(std::string_view text);
    /// Closes the hint and moves the step on.
    void DismissTutorial();
    void SkipAllTutorials() { DismissTutorial(); }

private:
    void OnCreate() override;
    void OnStart() override;

    void OnSceneLoaded(const std::string& sceneName);
    Routine HandleSceneLoadRoutine(std::string sceneName);
    void ShowLevelHint(int level);
    void ShowClickPlay();
    Routine ShowPowerupsTutorial();
    Routine ShowWinScreenTutorial();
    Routine Phase2TutorialFlow();
    /// Opens the bar's shop for as long as the hint shows.
    Routine PresentShop(std::string_view hint, std::string_view barName, std::string_view shopName);
    void RemoveOverlay();

    Ref<Node> activeOverlay;
    RoutineHandle activeRoutine;
    /// The hint about the level being played, on its way or showing for as long as the level goes on.
    RoutineHandle delayedHint;
    std::string lastProcessedScene;
    int shotsFiredInTutorial = 0;
};

} // namespace Velloran::Fizzlark
