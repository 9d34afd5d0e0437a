#include "shell/widgets/AnimatedButton.h"

#include "engine/core/Node.h"
#include "engine/ui/Animator.h"

namespace Velloran::Fizzlark {
namespace {

constexpr float ClickDelay = 0.1f;

} // namespace

void AnimatedButton::OnPointerDown(const PointerEvent& event) {
    if (!event.IsLeft() || !interactable || !IsLive()) return;
    if (auto* animator = GetNode().Get<Animator>(); animator && animator->IsLive()) animator->SetTrigger("Pressed");
    Run(ClickAfterAnimation());
}

// Real time, so that it works while the game is paused.
Routine AnimatedButton::ClickAfterAnimation() {
    co_await WaitRealtime(ClickDelay);
    onClick.Raise();
}

} // namespace Velloran::Fizzlark
