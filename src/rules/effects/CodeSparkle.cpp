#include "rules/effects/CodeSparkle.h"

#include "engine/ui/Group.h"
#include "rules/effects/MeshGraphic.h"

namespace Velloran::Fizzlark {

void CodeSparkle::BuildStar() {
    GetNode().GetOrAdd<Group>();
    auto& star = GetNode().Add<MeshGraphic>();
    star.SetStarShape(points, outerRadius, innerRadius, colorA, colorB);
    // Its rectangle is far larger than the star, and would swallow taps meant for what it decorates.
    star.takesHits = false;
}

} // namespace Velloran::Fizzlark
