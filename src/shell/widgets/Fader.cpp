/*
 * Fades from the group's present alpha, so a fade reversed at 0.4 goes on from 0.4.
 */
#include "shell/widgets/Fader.h"

#include "engine/ui/Group.h"

namespace Velloran::Fizzlark {

void Fader::Start(bool show) {
    StopRoutines();
    Run(Fade(show));
}

Routine Fader::Fade(bool show) {
    auto& group = GetNode().GetOrAdd<Group>();
    const auto blend = [&group, from = group.alpha, to = show ? 1.0f : 0.0f](float t) {
        group.alpha = std::lerp(from, to, t);
    };
    co_await Tween(duration, blend);
    // Switched only after the tween, so a group fading out still takes the pointer.
    group.interactable = show;
    group.blocksHits = show;
}

} // namespace Velloran::Fizzlark
