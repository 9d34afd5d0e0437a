#include "scenes/gameplay/GameplayScene.h"

#include "board/grid/GridManager.h"
#include "board/launcher/Shooter.h"
#include "board/level/GridScrollManager.h"
#include "board/level/LevelLoader.h"
#include "rules/referee/GameManager.h"
#include "scenes/Managers.h"
#include "scenes/Widgets.h"
#include "scenes/gameplay/BubbleTemplate.h"
#include "scenes/gameplay/GameplayLayout.h"
#include "scenes/gameplay/Hud.h"
#include "scenes/gameplay/Launcher.h"
#include "scenes/gameplay/Playfield.h"
#include "scenes/gameplay/PowerupTray.h"

namespace Velloran::Fizzlark {
namespace {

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
    UiRect& topBar = AddTopBar(safeArea, GameplayLayout::TopBarHeight);
    AddBounds(root, topBar);
    AddHud(safeArea, topBar.GetNode());

    root.AddChild("GameManager").Add<GameManager>().dangerLine = AddDangerLine(root);
    LevelLoader& loader = AddBoard(root);
    loader.shooter = AddLauncher(root, safeArea);
    AddPowerupTray(safeArea);
}

} // namespace Velloran::Fizzlark
