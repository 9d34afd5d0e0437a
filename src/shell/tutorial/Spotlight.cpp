#include "shell/tutorial/Spotlight.h"

#include <array>

#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"

namespace Velloran::Fizzlark {
namespace {

constexpr float LargestCornerRadius = 90;
constexpr int PointsPerCorner = 12;
constexpr int PointsPerOutline = 4 * PointsPerCorner;

/// The rounded rectangle, grown by `distance` on every side.
struct Outline {
    float distance;
    Color color;
};

} // namespace

// Every frame, as the subject may be on a card that is still springing open.
void Spotlight::OnLateUpdate() {
    if (!subject) return;
    const Rect area = subject->ScreenRect();
    GetRect().SetSize(area.size / Canvas::ScaleFactor() + 2.0f * margin);
    GetNode().SetPosition(area.Center());
}

void Spotlight::FillMesh(Mesh& mesh) const {
    // The shade reaches every corner of the screen from wherever the subject sits, and no further: a ring many times
    // the screen's size makes triangles too large for some renderers to draw cleanly.
    const float beyondAnyScreen = Length(Vec2(Screen::Size()) / Canvas::ScaleFactor()) + 1;
    const std::array<Outline, 5> outlines{
        {{-2, rimColor.WithAlpha(0)}, {0, rimColor}, {8, rimColor}, {12, shadeColor}, {beyondAnyScreen, shadeColor}}};
    const Vec2 half = GetRect().Size() / 2.0f;
    const float radius = std::min({LargestCornerRadius, half.x, half.y});

    for (const auto& [distance, tint] : outlines) {
        for (int corner = 0; corner < 4; ++corner) {
            const float start = 90.0f * static_cast<float>(corner);
            const Vec2 centre = (half - radius) * Rotated({1, 1}, start);
            for (int i = 0; i < PointsPerCorner; ++i) {
                const float angle = start + 90.0f * static_cast<float>(i) / (PointsPerCorner - 1);
                mesh.AddVertex(centre + Rotated({radius + distance, 0}, angle), tint);
            }
        }
    }
    for (int point = 0; point + PointsPerOutline < std::ssize(mesh.vertices); ++point) {
        const int next = point - point % PointsPerOutline + (point + 1) % PointsPerOutline;
        mesh.AddTriangle(point, point + PointsPerOutline, next + PointsPerOutline);
        mesh.AddTriangle(point, next + PointsPerOutline, next);
    }
}

} // namespace Velloran::Fizzlark
