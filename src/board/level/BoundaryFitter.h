#pragma once

#include "engine/core/Node.h"

namespace Velloran {
class Camera;
}

namespace Velloran::Fizzlark {

/// Fits the playfield's four walls to the screen. The width stops growing on a wide screen, so that a level is about
/// as hard on a tablet as on a phone.
class BoundaryFitter : public Component {
public:
    enum class WidthMode { CameraWidth, CappedByAspect, FixedReference, FromExplicitEdges };

    /// Unit squares, so that their scale is their size. Each is centred on its edge of the playfield.
    Ref<Node> topWall;
    Ref<Node> bottomWall;
    Ref<Node> leftWall;
    Ref<Node> rightWall;
    float wallThickness = 0.5f;

    /// Aspects are width over height.
    float referenceAspect = 0.5625f;
    /// When not above 0, the reference aspect is the cap.
    float maxGameplayAspect = 0.625f;
    WidthMode widthMode = WidthMode::CappedByAspect;
    bool lockGameplayWidthOnWideScreens = true;
    /// Keeps the top and bottom where the scene put them; otherwise they follow the camera's height.
    bool keepDesignedVerticalFrame = true;

    /// The frame is drawn while both are on.
    bool drawDebugFrame = true;
    bool drawAlways = false;
    Color debugFrameColor{1, 0.8f, 0.1f, 0.9f};
    Color debugCenterColor{0.1f, 1, 0.9f, 0.9f};
    float debugCenterCrossSize = 0.15f;

    /// Of the last fit; 0 before the first.
    static float CurrentGameplayWidthWorld() { return currentGameplayWidthWorld; }
    /// A start-up hook.
    static void ForgetWidth() { currentGameplayWidthWorld = 0; }

    /// Does nothing without the camera or one of the walls.
    void ApplyBounds();
    void RefitNow() { ApplyBounds(); }
    /// From now on the side walls hug a grid whose first column is at `gridRootWorldX`.
    void ConfigureFromGridLayout(float gridRootWorldX, int cols, float bubbleSize);

private:
    void OnStart() override;
    void OnLateUpdate() override;

    bool HasWalls() const { return topWall && bottomWall && leftWall && rightWall; }
    bool UsesExplicitEdges() const { return widthMode == WidthMode::FromExplicitEdges && hasExplicitEdges; }
    void RecordDesignedFrame();
    float WidthFor(float height, const Camera& camera) const;
    void DrawDebugFrame() const;

    static inline float currentGameplayWidthWorld = 0;

    Int2 lastScreen{0, 0};
    bool hasDesignedFrame = false;
    float designedTopY = 0;
    float designedBottomY = 0;
    float designedCenterX = 0;
    bool hasExplicitEdges = false;
    float explicitLeftX = 0;
    float explicitRightX = 0;
};

} // namespace Velloran::Fizzlark
