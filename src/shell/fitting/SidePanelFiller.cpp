/*
 * Splits what the camera shows beyond the playfield into two equal strips and lays a panel over
 * each. Late updates compare the view and the playfield's width with those of the last fit, and
 * refit only on a difference.
 */
#include "shell/fitting/SidePanelFiller.h"

#include "board/level/BoundaryFitter.h"
#include "engine/graphics/Camera.h"

namespace Velloran::Fizzlark {

void SidePanelFiller::OnLateUpdate() {
    if (NeedsRefit()) Refit();
}

// The playfield's width counts too: the walls may be refitted to a new screen after the panels were.
bool SidePanelFiller::NeedsRefit() const {
    const Camera* camera = Camera::Main();
    return camera && (camera->View() != lastView || BoundaryFitter::CurrentGameplayWidthWorld() != lastPlayfieldWidth);
}

void SidePanelFiller::Refit() {
    const Camera* camera = Camera::Main();
    if (!camera) return;
    lastView = camera->View();
    lastPlayfieldWidth = BoundaryFitter::CurrentGameplayWidthWorld();

    const float halfPlay = std::max(lastPlayfieldWidth / 2, 0.0f);
    // With a view 20 wide and a playfield 12 wide, halfPlay is 6 and side is 4, which puts the
    // panel centres 8 to either side of the camera.
    const float side = lastView.size.x / 2 - halfPlay;
    // A playfield wider than the view makes side negative, which hides the panels too at the
    // default threshold.
    const bool shown = side > minSideWidthToShow;
    const auto update = [&](const Ref<SpriteRenderer>& panel, float direction) {
        if (!panel) return;
        panel->SetEnabled(shown);
        const Vec2 offset{direction * (halfPlay + side / 2), 0};
        if (shown) FitPanel(*panel, camera->GetNode().Position() + offset, {side, lastView.size.y});
    };
    update(leftPanel, -1);
    update(rightPanel, 1);
}

void SidePanelFiller::FitPanel(SpriteRenderer& panel, Vec2 center, Vec2 size) const {
    if (!panel.sprite) return;
    Node& panelNode = panel.GetNode();
    panelNode.SetPosition(center);
    panelNode.SetDepth(zPosition);
    const Vec2 spriteSize = panel.sprite->Bounds().size;
    // A sprite with no area would mean dividing by zero, so the panel keeps the scale it has.
    if (spriteSize.x > 0 && spriteSize.y > 0) panelNode.SetLocalScale(size / spriteSize);
}

} // namespace Velloran::Fizzlark
