#pragma once

#include <string_view>
#include <vector>

#include "engine/core/SingleInstance.h"

namespace Velloran {
class Animator;
class Button;
} // namespace Velloran

namespace Velloran::Fizzlark {

class Popup;

/// Stops the level's time behind the pause panel, for a button or the back key, in any state of the level. Popups that
/// are opened inside the panel close with it.
class PauseManager : public SingleInstance<PauseManager> {
public:
    Ref<Node> pausePanel;
    Ref<Button> resumeButton;
    /// Costs no life.
    Ref<Button> restartButton;

    static bool HasAnimState(const Animator* animator, std::string_view stateName);

    bool IsPaused() const { return isPaused; }
    /// Does nothing while the panel's own closing animation runs.
    void TogglePause();
    void Resume();
    /// `Resume` for a caller that has played a sound of its own.
    void ResumeSilently();
    /// The panel's `Popup` is closing, whoever asked it to.
    void NotifyPopupClosed();

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void Flip();
    void Pause();
    void Restart();
    void LiftPause();
    std::vector<Popup*> InnerPopups(Search search) const;
    Routine AnimatedClose();
    void FinishResume();

    Ref<Animator> pauseAnimator;
    bool isPaused = false;
    RoutineHandle closing;
};

} // namespace Velloran::Fizzlark
