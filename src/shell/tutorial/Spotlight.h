#pragma once

#include "engine/ui/ShapeGraphic.h"

namespace Velloran::Fizzlark {

/// Keeps its rectangle around another element, draws a rim on it and shades all that lies outside.
class Spotlight : public ShapeGraphic {
public:
    Ref<UiRect> subject;
    /// From the subject's edges to the rim.
    Vec2 margin{0, 0};
    Color rimColor = Colors::White;
    Color shadeColor = Colors::Clear;

private:
    void OnCreate() override { GetRect().SizeChanged.Attach(*this, &Spotlight::MarkDirty); }
    void OnLateUpdate() override;
    void FillMesh(Mesh& mesh) const override;
};

} // namespace Velloran::Fizzlark
