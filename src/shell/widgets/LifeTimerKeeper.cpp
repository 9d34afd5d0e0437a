#include "shell/widgets/LifeTimerKeeper.h"

#include <utility>

#include "engine/ui/Label.h"
#include "progress/lives/LivesManager.h"

namespace Velloran::Fizzlark {

void LifeTimerKeeper::OnCreate() {
    label = GetNode().Get<Label>();
    fullText = label->Text();
}

void LifeTimerKeeper::OnEnable() {
    // Not at once: a refill restarts its clock, and a window sends its last tick, only after the change is announced.
    LivesManager::OnLivesChanged.Attach(*this, [this](int) { isStale = true; });
    Refresh();
}

void LifeTimerKeeper::OnDisable() {
    LivesManager::OnLivesChanged.Detach(*this);
}

void LifeTimerKeeper::OnLateUpdate() {
    if (std::exchange(isStale, false)) Refresh();
}

void LifeTimerKeeper::Refresh() {
    const auto* lives = LivesManager::Instance();
    if (!lives) return;
    if (lives->HasUnlimitedLives()) {
        Tick.Raise(lives->TimeUntilUnlimitedEnds());
    } else if (!lives->IsFull()) {
        Tick.Raise(lives->TimeUntilNextLife());
    } else {
        label->SetText(fullText);
    }
}

} // namespace Velloran::Fizzlark
