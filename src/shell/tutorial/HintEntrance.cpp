/*
 * Starts the overlay invisible and deaf, lets Preparing's listeners lay it out unseen, then fades
 * it in on real time before taking input.
 */
#include "shell/tutorial/HintEntrance.h"

namespace Velloran::Fizzlark {

constexpr float FadeSeconds = 0.25f;

void HintEntrance::OnCreate() {
    group = GetNode().GetOrAdd<Group>();
    group->alpha = 0;
    group->interactable = false;
}

Routine HintEntrance::Enter() {
    Preparing.Raise();
    const auto fade = [this](float t) { group->alpha = t; };
    co_await TweenRealtime(FadeSeconds, fade);
    group->interactable = true;
}

} // namespace Velloran::Fizzlark
