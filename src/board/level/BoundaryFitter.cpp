/*
 * Sizes and places the four walls around the playfield and refits them when the screen size
 * changes. The scene's wall positions are recorded before the first fit, because later fits
 * overwrite them. Each fit settles the height and centre, asks `WidthFor` for the width, and then
 * places all four walls. Once a grid has supplied its edges, these set the width and the
 * horizontal centre.
 */
#include "board/level/BoundaryFitter.h"

#include <array>

#include "engine/core/Screen.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/DebugDraw.h"

namespace Velloran::Fizzlark {
namespace {

constexpr float MinSize = 0.01f;
constexpr float MinAspect = 0.01f;
constexpr float DebugCircleShare = 0.35f;

void PlaceWall(Node& wall, Vec2 center, Vec2 worldSize) {
    // Dividing by the parent's scale gives the wall the wanted world size: 5 units under a parent
    // scaled by 2 need a local scale of 2.5. A parent scale of about 0 counts as 1 to avoid
    // dividing by it.
    const Vec2 parentScale = wall.Parent() ? wall.Parent()->Scale() : Vec2{1, 1};
    const auto orOne = [](float scale) { return Approximately(scale, 0) ? 1 : scale; };
    wall.SetLocalScale(worldSize / Vec2{orOne(parentScale.x), orOne(parentScale.y)});
    wall.SetPosition(center);
    wall.SetDepth(0);
}

} // namespace

void BoundaryFitter::OnStart() {
    RecordDesignedFrame();
    ApplyBounds();
}

void BoundaryFitter::OnLateUpdate() {
    // `lastScreen` is stored only by a fit that finds the camera and all walls, so until one
    // succeeds this tries again every frame.
    if (Screen::Size() != lastScreen) ApplyBounds();
    if (drawDebugFrame && drawAlways && HasWalls()) DrawDebugFrame();
}

// Once, and before any fit has moved the walls from where the scene put them.
void BoundaryFitter::RecordDesignedFrame() {
    if (hasDesignedFrame || !HasWalls()) return;
    hasDesignedFrame = true;
    designedTopY = topWall->Position().y;
    designedBottomY = bottomWall->Position().y;
    designedCenterX = (leftWall->Position().x + rightWall->Position().x) / 2;
}

void BoundaryFitter::ApplyBounds() {
    const Camera* camera = Camera::Main();
    if (!camera || !HasWalls()) return;
    // Needed here too, as a grid may ask for a fit before `OnStart`, or the walls may have been
    // absent then.
    RecordDesignedFrame();
    lastScreen = Screen::Size();

    float height = 2 * camera->halfHeight;
    float bottomY = -camera->halfHeight;
    Vec2 center{0, 0};
    if (keepDesignedVerticalFrame) {
        height = std::max(std::abs(designedTopY - designedBottomY), MinSize);
        bottomY = designedBottomY;
        center = {designedCenterX, (designedTopY + designedBottomY) / 2};
    }
    if (UsesExplicitEdges()) center.x = (explicitLeftX + explicitRightX) / 2;

    const float width = WidthFor(height, *camera);
    currentGameplayWidthWorld = width;

    PlaceWall(*topWall, {center.x, topWall->Position().y}, {width, wallThickness});
    PlaceWall(*bottomWall, {center.x, bottomY}, {width, wallThickness});
    PlaceWall(*leftWall, {center.x - width / 2, center.y}, {wallThickness, height});
    PlaceWall(*rightWall, {center.x + width / 2, center.y}, {wallThickness, height});
}

float BoundaryFitter::WidthFor(float height, const Camera& camera) const {
    if (UsesExplicitEdges()) return std::max(std::abs(explicitRightX - explicitLeftX), MinSize);

    const float referenceWidth = height * std::max(referenceAspect, MinAspect);
    if (widthMode == WidthMode::FixedReference) return referenceWidth;

    // At a height of 10, a camera aspect of 0.75 would give 7.5, which a cap of 0.625 cuts to
    // 6.25; an aspect of 0.5 gives 5 and is untouched. The explicit mode also comes here as long
    // as no edges have been supplied, and is not capped.
    float width = height * camera.Aspect();
    if (widthMode == WidthMode::CappedByAspect && lockGameplayWidthOnWideScreens) {
        const float cap = maxGameplayAspect > 0 ? maxGameplayAspect : referenceAspect;
        width = std::min(width, height * std::max(cap, MinAspect));
    }
    return width > 0 ? width : referenceWidth;
}

void BoundaryFitter::ConfigureFromGridLayout(float gridRootWorldX, int cols, float bubbleSize) {
    // Written as a negation so that a NaN size is refused as well.
    if (cols <= 0 || !(bubbleSize > 0)) return;
    hasExplicitEdges = true;
    widthMode = WidthMode::FromExplicitEdges;
    explicitLeftX = gridRootWorldX - bubbleSize / 2;
    // Columns are placed by their centres, so half a bubble is added at each side. A root at -2.5
    // with 11 columns of 0.5 gives edges at -2.75 and 2.75, a width of 5.5.
    explicitRightX = gridRootWorldX + static_cast<float>(cols - 1) * bubbleSize + bubbleSize / 2;
    ApplyBounds();
}

// Needs all four walls, which the caller checks. It draws from the walls' present positions, so it
// shows the actual fit.
void BoundaryFitter::DrawDebugFrame() const {
    const Vec2 low{leftWall->Position().x, bottomWall->Position().y};
    const Vec2 high{rightWall->Position().x, topWall->Position().y};
    const std::array corners{low, Vec2{high.x, low.y}, high, Vec2{low.x, high.y}};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        // The remainder joins the last corner back to the first.
        DebugDraw::Line(corners[i], corners[(i + 1) % corners.size()], debugFrameColor);
    }

    const Vec2 center = (low + high) * 0.5f;
    for (const Vec2 arm : {Vec2{debugCenterCrossSize, 0}, Vec2{0, debugCenterCrossSize}}) {
        DebugDraw::Line(center - arm, center + arm, debugCenterColor);
    }
    DebugDraw::Circle(center, DebugCircleShare * debugCenterCrossSize, debugCenterColor);
}

} // namespace Velloran::Fizzlark
