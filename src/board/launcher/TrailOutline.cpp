/*
 * Puts a second sprite behind each piece of the aim trail and keeps its opacity tied to that
 * piece; the trail must already be built when this starts, because it is looked up once.
 */
#include "board/launcher/TrailOutline.h"

#include "engine/core/Node.h"

namespace Velloran::Fizzlark {

void TrailOutline::OnStart() {
    Node* trail = GetNode().FindChild("AimTrailRoot");
    if (!trail) return;
    for (SpriteRenderer* piece : trail->GetAllInTree<SpriteRenderer>(Search::All)) {
        auto& outline = piece->GetNode().AddChild("Outline").Add<SpriteRenderer>();
        outline.sprite = piece->GetNode().Name().ends_with("Marker") ? ringSprite : beadSprite;
        outline.SetSortingLayer(piece->SortingLayer());
        outline.SetSortingOrder(piece->SortingOrder() - 1);
        backed.push_back({piece, outline});
    }
}

void TrailOutline::OnLateUpdate() {
    // With a gain of 6, a piece at 0.1 gets an outline at 0.6, and from about 0.17 upwards the
    // outline is solid.
    for (const auto& [piece, outline] : backed) outline->color.a = Clamp01(piece->color.a * alphaGain);
}

} // namespace Velloran::Fizzlark
