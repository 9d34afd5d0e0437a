/*
 * Turns the lines and circles asked for during a frame into thin quads on screen. Flush is called
 * once a frame; it sends circles through AddLine as short segments.
 */
#include "engine/graphics/DebugDraw.h"

#include "engine/graphics/Camera.h"
#include "engine/graphics/DrawList.h"

namespace Velloran {
namespace {

constexpr bool Shown = FIZZLARK_DEBUG_DRAWING;
constexpr float LinePixels = 1.5f;
constexpr int CircleSides = 32;

void AddLine(DrawList& list, const Camera& camera, const DebugDraw::LineShape& line) {
    const Vec2 start = camera.WorldToScreen(line.from);
    const Vec2 along = camera.WorldToScreen(line.to) - start;
    // Measured after projection, so the thickness stays the same at any zoom.
    const Vec2 across = Normalized({-along.y, along.x}) * LinePixels;
    list.AddQuad(*Texture::White(), {along, across, start}, {{0, -0.5f}, {1, 1}}, {{0, 0}, {1, 1}}, line.color);
}

void AddCircle(DrawList& list, const Camera& camera, const DebugDraw::CircleShape& circle) {
    const auto corner = [&circle](int i) {
        // Corners lie 11.25 degrees apart; corner 32 is back at 360 degrees and closes the ring.
        return circle.center + Rotated({circle.radius, 0}, 360.0f * static_cast<float>(i) / CircleSides);
    };
    for (int i = 0; i < CircleSides; ++i) AddLine(list, camera, {corner(i), corner(i + 1), circle.color});
}

} // namespace

void DebugDraw::Flush(DrawList& list) {
    // Done before the early return, so shapes do not pile up while there is no camera. Swapping
    // keeps the vectors' memory in use.
    std::swap(pending, lastFrame);
    pending.lines.clear();
    pending.circles.clear();

    const Camera* camera = Camera::Main();
    if (!Shown || !camera) return;
    for (const LineShape& line : lastFrame.lines) AddLine(list, *camera, line);
    for (const CircleShape& circle : lastFrame.circles) AddCircle(list, *camera, circle);
}

} // namespace Velloran
