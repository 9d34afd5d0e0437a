/*
 * Moves the alpha of the node's group towards a target of 0 or 1, chosen from the referee's
 * danger. Without a referee the node shows.
 */
#include "rules/hud/DangerFade.h"

#include "engine/core/Time.h"
#include "engine/ui/Group.h"
#include "rules/referee/GameManager.h"

namespace Velloran::Fizzlark {
namespace {

float ShownAlpha() {
    const GameManager* referee = GameManager::Instance();
    return referee && referee->DangerIntensity() > 0 ? 0 : 1;
}

} // namespace

void DangerFade::OnEnable() {
    GetNode().GetOrAdd<Group>().alpha = ShownAlpha();
}

void DangerFade::OnUpdate() {
    auto& group = GetNode().GetOrAdd<Group>();
    // The floor keeps a fade time of 0 from dividing by zero.
    group.alpha = MoveTowards(group.alpha, ShownAlpha(), Time::RealDelta() / std::max(fadeSeconds, 1e-3f));
}

} // namespace Velloran::Fizzlark
