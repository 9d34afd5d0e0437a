#pragma once

#include "engine/graphics/SpriteRenderer.h"

namespace Velloran::Fizzlark {

/// Covers what a wide screen shows left and right of the playfield.
class SidePanelFiller : public Component {
public:
    Ref<SpriteRenderer> leftPanel;
    Ref<SpriteRenderer> rightPanel;
    float zPosition = 1;
    /// In world units.
    float minSideWidthToShow = 0.05f;

private:
    void OnStart() override { Refit(); }
    void OnLateUpdate() override;

    bool NeedsRefit() const;
    void Refit();
    void FitPanel(SpriteRenderer& panel, Vec2 center, Vec2 size) const;

    // What the last fit went by.
    Rect lastView;
    float lastPlayfieldWidth = 0;
};

} // namespace Velloran::Fizzlark
