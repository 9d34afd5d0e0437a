/*
 * Runs the first-time tutorial as one stored step that scene loads, shots, the win screen and
 * dismissals move on. Entering a scene starts HandleSceneLoadRoutine, which picks a hint from the
 * scene, the level and the step. ShowTutorial puts it in the single overlay, whose buttons lead to
 * DismissTutorial, which stores the next step. The map's later hints poll that step, so storing a
 * new one is what lets them go on. activeRoutine belongs to the scene and delayedHint to the level
 * being played; entering another scene stops both.
 */
#include "shell/tutorial/TutorialSequenceManager.h"

#include "board/level/LevelData.h"
#include "engine/core/Log.h"
#include "engine/core/Stage.h"
#include "engine/storage/Prefs.h"
#include "rules/referee/GameManager.h"
#include "shell/menus/LevelSelectManager.h"
#include "shell/menus/SceneNames.h"
#include "shell/tutorial/Hints.h"
#include "shell/tutorial/TutorialUI.h"
#include "shell/widgets/Popup.h"

namespace Velloran::Fizzlark {
namespace {

using Step = TutorialSequenceManager::TutorialStep;
using enum Step;

constexpr float ArrivalDelay = 0.5f;
constexpr float LevelHintDelay = 1;
constexpr float PauseAfterCongratulations = 0.3f;
constexpr float PauseBetweenShops = 0.5f;
constexpr int ShotsBeforePowerupsHint = 2;

std::string NameOf(Step step) {
    switch (step) {
        case Intro_LevelSelect: return "Intro_LevelSelect";
        case Intro_ClickPlay: return "Intro_ClickPlay";
        case Aiming_Gameplay: return "Aiming_Gameplay";
        case Powerups_Gameplay: return "Powerups_Gameplay";
        case WinScreen: return "WinScreen";
        case Home_Phase2_Congrats: return "Home_Phase2_Congrats";
        case Home_Phase2_Lives: return "Home_Phase2_Lives";
        case Home_Phase2_Coins: return "Home_Phase2_Coins";
        case Completed: return "Completed";
    }
    // CurrentStep casts whatever number is stored, so a value that matches no step is logged as
    // that number.
    return std::to_string(static_cast<int>(step));
}

/// The step itself when nothing follows it.
Step After(Step step) {
    // The numbers do not follow the order of play here: 0 leads to 10 and 10 to 1, so both are
    // handled by hand. From 1 on, adding one is enough: 3 gives 4, 6 gives 7, and 7 stays 7.
    if (step == Intro_LevelSelect) return Intro_ClickPlay;
    if (step == Intro_ClickPlay) return Aiming_Gameplay;
    return step >= Aiming_Gameplay && step < Completed ? static_cast<Step>(static_cast<int>(step) + 1) : step;
}

bool IsLevelOver() {
    const auto* referee = GameManager::Instance();
    // Without a referee no level counts as over.
    return referee && referee->IsGameOver();
}

Routine WaitWhile(Step step) {
    while (TutorialSequenceManager::CurrentStep() == step) co_await NextFrame();
}

} // namespace

// Level 16 gives "TutorialShown_16", while TutorialManager stores "TutorialShown_Level_16", so
// neither manager's flag silences the other.
std::string TutorialSequenceManager::ShownKey(int level) {
    return fmt::format("TutorialShown_{}", level);
}

Step TutorialSequenceManager::CurrentStep() {
    return static_cast<Step>(Prefs::GetInt(StepKey));
}

void TutorialSequenceManager::SetCurrentStep(Step step) {
    Prefs::SetInt(StepKey, static_cast<int>(step));
    // Saved on each change, so that a player who quits comes back to the same step.
    Prefs::Save();
}

// ---- Arriving in a scene

void TutorialSequenceManager::OnCreate() {
    if (!ClaimInstance(Lifetime::Run)) return;
    Stage::SceneLoaded().Attach(*this, &TutorialSequenceManager::OnSceneLoaded);
}

void TutorialSequenceManager::OnStart() {
    // The scene already open may have loaded before OnCreate attached to the event, so it is
    // handled here by name.
    OnSceneLoaded(Stage::SceneName());
}

void TutorialSequenceManager::OnSceneLoaded(const std::string& sceneName) {
    // "Tap Home" makes no sense on the map, nor over the next level.
    delayedHint.Stop();
    // OnStart and the event can both report the same scene; the second report must not restart its
    // routine.
    if (sceneName == lastProcessedScene) return;
    lastProcessedScene = sceneName;
    RemoveOverlay();

    const int unlocked = LevelSelectManager::StoredUnlockedLevel();
    Log::Info("[Tutorial] Scene={}, Unlocked={}, Step={}", sceneName, unlocked, NameOf(CurrentStep()));
    // With level 2 unlocked, a stored step from 0 to 3 becomes 4: the first level is behind the
    // player, so the map goes straight to the congratulations.
    if (unlocked > Hints::FirstLevel && CurrentStep() <= WinScreen) SetCurrentStep(Home_Phase2_Congrats);

    activeRoutine.Stop();
    activeRoutine = Run(HandleSceneLoadRoutine(sceneName));
}

// The name is taken by value, as the routine outlives the caller's string while it waits.
Routine TutorialSequenceManager::HandleSceneLoadRoutine(std::string sceneName) {
    co_await Wait(ArrivalDelay);
    const int level = SelectedLevel();
    const Step step = CurrentStep();
    Log::Info("[Tutorial] Evaluating: Scene={}, Level={}, Step={}", sceneName, level, NameOf(step));

    if (sceneName == SceneNames::Gameplay) ShowLevelHint(level);
    if (sceneName != SceneNames::LevelSelect) co_return;
    if (step == Intro_LevelSelect) ShowTutorial(Hints::Welcome);
    // Serves a player who comes to the map with this step already stored. In a straight run
    // DismissTutorial opens it after the welcome.
    if (step == Intro_ClickPlay) ShowClickPlay();
    // As a part of this routine it ends with the map, and the next visit takes it up where it stopped.
    co_await Phase2TutorialFlow();
}

void TutorialSequenceManager::ShowLevelHint(int level) {
    if (level == Hints::FirstLevel) {
        // The first level can be entered with the welcome unread; step 0 then jumps to 1. A replay
        // at step 2 or later shows no aiming hint.
        if (CurrentStep() == Intro_LevelSelect) SetCurrentStep(Aiming_Gameplay);
        if (CurrentStep() != Aiming_Gameplay) return;
        shotsFiredInTutorial = 0;
        ShowTutorial(Hints::Aiming);
        return;
    }
    const std::string_view hint = Hints::ObstacleOf(level);
    if (hint.empty() || Prefs::GetInt(ShownKey(level)) != 0) return;
    // The flag is set as the hint goes up, not when it is dismissed, so leaving the level early
    // does not bring it back.
    Prefs::SetInt(ShownKey(level), 1);
    Prefs::Save();
    ShowTutorial(hint);
}

void TutorialSequenceManager::ShowClickPlay() {
    if (auto* map = LevelSelectManager::Instance()) map->ShowStartPanel(Hints::FirstLevel);
    ShowTutorial(Hints::ClickPlay);
}

// ---- In the first level

void TutorialSequenceManager::OnShotFired() {
    // Shots count only after the aiming hint is dismissed, which moves the step from 1 to 2. The
    // second such shot starts the delay.
    if (CurrentStep() != Powerups_Gameplay) return;
    // One at a time, or a quick third shot would bring back a hint that was just dismissed.
    if (++shotsFiredInTutorial >= ShotsBeforePowerupsHint && !delayedHint.IsRunning()) {
        delayedHint = Run(ShowPowerupsTutorial());
    }
}

Routine TutorialSequenceManager::ShowPowerupsTutorial() {
    co_await Wait(LevelHintDelay);
    // The level may have ended during the delay. The step is still 2 then, so the hint remains
    // due.
    if (IsLevelOver()) co_return;
    ShowTutorial(Hints::Powerups);
    SetCurrentStep(WinScreen);

    // The shot that brought it may yet win the level, and the end panel would come up under it. Once the level is
    // over the hint has nothing to say, so it goes; as it was not read, the next level played offers it again.
    const Ref<Node> hint = activeOverlay;
    while (hint && !IsLevelOver()) co_await NextFrame();
    // The local reference is empty once this very overlay is gone, dismissed or replaced, and the
    // step is then not this routine's to put back.
    if (!hint) co_return;
    RemoveOverlay();
    SetCurrentStep(Powerups_Gameplay);
}

void TutorialSequenceManager::OnWinScreenOpened() {
    // Step 2 counts too, as a level can be won before the powerups hint comes up.
    if (CurrentStep() != Powerups_Gameplay && CurrentStep() != WinScreen) return;
    SetCurrentStep(WinScreen);
    // The win's own hint follows; until then nothing lies over the panel.
    RemoveOverlay();
    // Both delayed hints share one handle, so the running routine is ended before its handle is
    // overwritten.
    delayedHint.Stop();
    delayedHint = Run(ShowWinScreenTutorial());
}

Routine TutorialSequenceManager::ShowWinScreenTutorial() {
    co_await Wait(LevelHintDelay);
    ShowTutorial(Hints::Win);
}

// ---- Back on the map

Routine TutorialSequenceManager::Phase2TutorialFlow() {
    // Each block reads the step anew, so the flow can begin at any of them: a stored 5 skips the
    // congratulations and opens with the lives bar.
    if (CurrentStep() == Home_Phase2_Congrats) {
        ShowTutorial(Hints::Congratulations);
        co_await WaitWhile(Home_Phase2_Congrats);
        co_await Wait(PauseAfterCongratulations);
    }
    if (CurrentStep() == Home_Phase2_Lives) {
        co_await PresentShop(Hints::Lives, "LifeBar", "PanelShopLives(Clone)");
        co_await Wait(PauseBetweenShops);
    }
    if (CurrentStep() == Home_Phase2_Coins) co_await PresentShop(Hints::Coins, "CoinsBar", "PanelShopCoins(Clone)");
}

Routine TutorialSequenceManager::PresentShop(std::string_view hint, std::string_view barName,
                                             std::string_view shopName) {
    ShowTutorial(hint);
    const Node* bar = Stage::FindNode(barName);
    // Raises the bar's own click, as a tap would. If the bar or its button is absent, the hint
    // shows without a shop.
    if (Button* button = bar ? bar->Get<Button>() : nullptr) button->Clicked.Raise();
    // The argument is read once, at the call, so this waits until a dismissal moves the step off 5
    // for lives or 6 for coins.
    co_await WaitWhile(CurrentStep());
    if (Node* shop = Stage::FindNode(shopName)) ClosePanel(*shop);
}

// ---- The overlay

void TutorialSequenceManager::ShowTutorial(std::string_view text) {
    Log::Info("[Tutorial] ShowTutorial: '{}'", text);
    if (!tutorialPanelPrefab) {
        Log::Error("[Tutorial] tutorialPanelPrefab is NULL!");
        return;
    }
    // Only one overlay is tracked, so the old one must go before its reference is overwritten.
    RemoveOverlay();
    activeOverlay = Stage::Root().Instantiate(tutorialPanelPrefab);
    activeOverlay->SetName(std::string(OverlayName));

    const auto* ui = activeOverlay->Get<TutorialUI>();
    if (!ui) return;
    if (ui->tutorialText) ui->tutorialText->SetText(text);
    for (const Ref<Button>& button : {ui->skipButton, ui->darkOverlayButton}) {
        if (!button) continue;
        // Handlers that came with the prefab are dropped, which leaves dismissal as the one answer
        // to a click.
        button->Clicked.Clear();
        button->Clicked.Attach(*this, &TutorialSequenceManager::DismissTutorial);
    }
}

void TutorialSequenceManager::DismissTutorial() {
    const Step step = CurrentStep();
    Log::Info("[Tutorial] Dismiss. Step={}", NameOf(step));
    RemoveOverlay();

    const Step next = After(step);
    // Completed follows itself, so closing an ice or rocks hint after the tutorial leaves the
    // stored step alone.
    if (next == step) return;
    SetCurrentStep(next);
    Log::Info("[Tutorial] ➡️ Now at: {}", NameOf(next));
    // Only this hint is opened from here. Later ones are brought up by scene loads, shots, the win
    // screen or the map's waiting routine.
    if (next == Intro_ClickPlay) ShowClickPlay();
}

void TutorialSequenceManager::RemoveOverlay() {
    if (activeOverlay) activeOverlay->Destroy();
}

} // namespace Velloran::Fizzlark
