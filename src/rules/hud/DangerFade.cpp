#include "rules/hud/DangerFade.h"

#include "engine/core/Time.h"
#include "engine/ui/Group.h"
#include "rules/referee/GameManager.h"

namespace Velloran::Fizzlark {

void DangerFade::OnUpdate() {
    const GameManager* referee = GameManager::Instance();
    const float shown = referee && referee->DangerIntensity() > 0 ? 0 : 1;
    auto& group = GetNode().GetOrAdd<Group>();
    group.alpha = MoveTowards(group.alpha, shown, Time::RealDelta() / std::max(fadeSeconds, 1e-3f));
}

} // namespace Velloran::Fizzlark
