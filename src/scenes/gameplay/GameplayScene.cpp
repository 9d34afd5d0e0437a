#include "scenes/gameplay/GameplayScene.h"

#include "board/grid/GridManager.h"
#include "board/launcher/Shooter.h"
#include "board/level/GridScrollManager.h"
#include "board/level/LevelLoader.h"
#include "engine/ui/Canvas.h"
#include "rules/referee/GameManager.h"
#include "scenes/Managers.h"
#include "scenes/Widgets.h"
#include "scenes/gameplay/BubbleTemplate.h"
#include "scenes/gameplay/GameplayLayout.h"
#include "scenes/gameplay/Hud.h"
#include "scenes/gameplay/Launcher.h"
#include "scenes/gameplay/Playfield.h"
#include "scenes/gameplay/PowerupTray.h"
#include "shell/fitting/SafeArea.h"

namespace Velloran::Fizzlark {
namespace {

/// Across the parent, with its own `pivot` edge on the parent's top edge.
void SpanTop(UiRect& rect, float height, Vec2 pivot) {
    rect.SetAnchors(Anchor::TopLeft, Anchor::TopRight);
    rect.SetPivot(pivot);
    rect.SetSizeOffset({0, height});
    rect.SetAnchoredPosition({0, 0});
}

/// Its rectangle ends where its golden edge does. It hides the rows that have not scrolled into view yet.
UiRect& AddTopBar(Node& safeArea) {
    constexpr float ShadowHeight = 12;
    constexpr Color TopColor = Color::Hex(0x8A69F7);

    Node& bar = safeArea.AddChild("TopBar");
    SpanTop(RectOf(bar), GameplayLayout::TopBarHeight, Anchor::Top);

    auto& notchCover = bar.AddChild("NotchCover").Add<Image>();
    notchCover.color = TopColor;
    SpanTop(notchCover.GetRect(), Canvas::ReferenceSize.y, Anchor::Bottom);

    Image& face = Picture(bar, "Face", "UI/top_bar");
    face.takesHits = true;
    face.GetRect().Stretch({0, -ShadowHeight}, {0, 0});
    return RectOf(bar);
}

/// The safe area is fitted as the scene is created, so the bar is clear of a notch before the board hangs from it.
Node& AddSafeArea(Node& canvas) {
    Node& area = Cover(canvas, "SafeArea");
    area.Add<SafeArea>();
    return area;
}

LevelLoader& AddBoard(Node& root) {
    Node& gridRoot = root.AddChild("GridRoot");
    Node& manager = root.AddChild("GridManager");
    manager.Add<GridManager>().gridRoot = gridRoot;
    manager.Add<GridScrollManager>();

    auto& loader = root.AddChild("LevelLoader").Add<LevelLoader>();
    loader.gridRoot = gridRoot;
    loader.bubblePrefab = BubbleTemplate();
    // Any gap would show that much more of the lowest hidden row.
    loader.topRowSpawnInset = 0;
    return loader;
}

} // namespace

void BuildGameplayScene(Node& root) {
    AddManagers(root);
    AddScenery(root);
    Node& safeArea = AddSafeArea(AddCanvas(root));
    UiRect& topBar = AddTopBar(safeArea);
    AddBounds(root, topBar);
    AddHud(safeArea, topBar.GetNode());

    root.AddChild("GameManager").Add<GameManager>().dangerLine = AddDangerLine(root);
    LevelLoader& loader = AddBoard(root);
    loader.shooter = AddLauncher(root, safeArea);
    AddPowerupTray(safeArea);
}

} // namespace Velloran::Fizzlark
