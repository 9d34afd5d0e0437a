#include "scenes/gameplay/Playfield.h"

#include "board/grid/BoardTags.h"
#include "board/level/BoundaryFitter.h"
#include "board/level/CameraHeightAnchor.h"
#include "board/level/CeilingUITracker.h"
#include "board/level/LevelData.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/physics/Collider.h"
#include "scenes/Widgets.h"
#include "scenes/gameplay/GameplayLayout.h"
#include "shell/fitting/FullscreenBackground.h"
#include "shell/fitting/SidePanelFiller.h"
#include "shell/themes/LevelBackgroundController.h"
#include "shell/themes/ThemeAdapters.h"

namespace Velloran::Fizzlark {
namespace {

using namespace GameplayLayout;

constexpr Vec2 Up{0, 1};
constexpr Vec2 Right{1, 0};

SpriteRenderer& AddSprite(Node& parent, std::string name, SpritePtr sprite, std::string_view layer, int order = 0) {
    auto& renderer = parent.AddChild(std::move(name)).Add<SpriteRenderer>();
    renderer.sprite = std::move(sprite);
    renderer.SetSortingLayer(layer);
    renderer.SetSortingOrder(order);
    return renderer;
}

/// The level is loaded in the scene's second frame. Without this the first would show the theme's picture, which takes
/// most of a frame to decode, only to flash by.
class EarlyBackground : public Component {
    void OnLateUpdate() override {
        GetNode().Get<LevelBackgroundController>()->ApplyForLevel({});
        SetEnabled(false);
    }
};

void AddLandscape(Node& camera) {
    // It rides on the camera, so that a shake never shows its edge.
    Node& landscape = AddSprite(camera, "Background", nullptr, "Background").GetNode();
    landscape.Add<FullscreenBackground>();
    // The theme's picture stays for a level that has none of its own.
    landscape.Add<ThemeBackgroundAdapter>();
    landscape.Add<LevelBackgroundController>();
    landscape.Add<EarlyBackground>();
}

void AddClouds(Node& root) {
    // Their haze begins just above the danger line, which gives the launcher a calm backdrop on every landscape. They
    // end below the screen, further than a shake reaches.
    constexpr float MiddleY = DangerLineY - 1.35f;
    AddSprite(root, "Clouds", Art("Board/ground"), "Background", 1).GetNode().SetPosition({0, MiddleY});
}

void AddSidePanels(Node& root) {
    Node& panels = root.AddChild("SidePanels");
    auto& filler = panels.Add<SidePanelFiller>();
    filler.leftPanel = AddSprite(panels, "LeftPanel", Art("Board/side_panel"), "Foreground");
    filler.rightPanel = AddSprite(panels, "RightPanel", Art("Board/side_panel"), "Foreground");
}

/// A box whose inner face is at its node, and which lies wholly `outward` of it.
BoxCollider& AddBarrier(Node& parent, std::string name, Vec2 size, Vec2 outward) {
    auto& box = parent.AddChild(std::move(name)).Add<BoxCollider>();
    box.size = size;
    box.offset = outward * size / 2.0f;
    return box;
}

Node& AddWall(Node& parent, std::string name, Vec2 outward) {
    Node& wall = AddBarrier(parent, std::move(name), {1, 1}, outward).GetNode();
    wall.SetLayer("Wall");
    wall.SetPosition(outward * (WorldHeight / 2));
    return wall;
}

} // namespace

void AddScenery(Node& root) {
    Node& camera = root.AddChild("Main Camera");
    camera.Add<Camera>().clearColor = Palette::Plum;
    camera.Add<CameraHeightAnchor>().referenceWorldHeight = WorldHeight;
    AddLandscape(camera);
    AddClouds(root);
    AddSidePanels(root);
}

void AddBounds(Node& root, UiRect& topBar) {
    // The playfield is never as wide as it is high.
    constexpr Vec2 SlabSize{WorldHeight, 1};

    Node& bounds = root.AddChild("Bounds");
    auto& fitter = bounds.Add<BoundaryFitter>();
    fitter.topWall = AddWall(bounds, "TopWall", Up);
    fitter.bottomWall = AddWall(bounds, "BottomWall", -Up);
    fitter.leftWall = AddWall(bounds, "LeftWall", -Right);
    fitter.rightWall = AddWall(bounds, "RightWall", Right);

    Node& ceiling = AddBarrier(bounds, "Ceiling", SlabSize, Up).GetNode();
    ceiling.SetTag(BoardTags::Ceiling);
    ceiling.SetLayer("Ceiling");
    auto& tracker = ceiling.Add<CeilingUITracker>();
    tracker.targetUIBar = topBar;
    tracker.extraGap = 0;

    BoxCollider& ground = AddBarrier(bounds, "Ground", SlabSize, -Up);
    ground.isTrigger = true;
    ground.GetNode().SetTag(BoardTags::Ground);
    ground.GetNode().SetPosition({0, GroundY});
}

Node& AddDangerLine(Node& root) {
    Node& line = AddSprite(root, "DangerLine", Art("Board/danger_line"), "Background", 2).GetNode();
    line.SetPosition({0, DangerLineY});
    return line;
}

} // namespace Velloran::Fizzlark
