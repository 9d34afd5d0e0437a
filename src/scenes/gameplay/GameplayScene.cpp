/*
 * Puts together the screen on which a level is played. The order of the steps follows what they
 * hand on: the canvas carries the safe area, which carries the top bar, and the bounds, the HUD
 * and the pause button all need that bar. The referee exists before the danger line and the end
 * panels are hung on it, and the board's loader before it receives the launcher's shooter.
 */
#include "scenes/gameplay/GameplayScene.h"

#include "board/grid/GridManager.h"
#include "board/launcher/Shooter.h"
#include "board/level/GridScrollManager.h"
#include "board/level/LevelLoader.h"
#include "rules/panels/GamePanelManager.h"
#include "rules/referee/GameManager.h"
#include "scenes/Managers.h"
#include "scenes/Widgets.h"
#include "scenes/gameplay/BubbleTemplate.h"
#include "scenes/gameplay/GameplayLayout.h"
#include "scenes/gameplay/Hud.h"
#include "scenes/gameplay/Launcher.h"
#include "scenes/gameplay/PauseMenu.h"
#include "scenes/gameplay/Playfield.h"
#include "scenes/gameplay/PowerupTray.h"
#include "scenes/panels/EndPanels.h"
#include "scenes/panels/SaveTroubleNotice.h"

namespace Velloran::Fizzlark {
namespace {

LevelLoader& AddBoard(Node& root) {
    Node& gridRoot = root.AddChild("GridRoot");
    Node& manager = root.AddChild("GridManager");
    // The grid manager and the loader below must be given the same root, as both work on the
    // bubbles under it.
    manager.Add<GridManager>().gridRoot = gridRoot;
    manager.Add<GridScrollManager>();

    // Leaves `shooter` unset, since the launcher is made later; the caller fills it in.
    auto& loader = root.AddChild("LevelLoader").Add<LevelLoader>();
    loader.gridRoot = gridRoot;
    loader.bubblePrefab = BubbleTemplate();
    // Any gap would show that much more of the lowest hidden row.
    loader.topRowSpawnInset = 0;
    return loader;
}

void AddEndings(Node& root, Node& canvas, GameManager& referee, bool inScenePanels) {
    // Needed with either kind of end panel, so it stays outside the choice below. Its own canvas
    // has order 32250, against 0 for the main one.
    referee.outOfMovesPanel = AddOutOfMovesOffer(AddCanvas(root, "OfferCanvas", GameplayLayout::OfferSortingOrder));
    if (inScenePanels) {
        referee.winPanel = AddInSceneWinPanel(canvas);
        referee.losePanel = AddInSceneLosePanel(canvas);
    } else {
        // Here the manager gets templates and the referee's two panel fields are left alone.
        auto& panels = root.AddChild("GamePanelManager").Add<GamePanelManager>();
        panels.winPanelPrefab = WinPanelTemplate();
        panels.losePanelPrefab = LosePanelTemplate();
    }
}

void BuildGameplayScene(Node& root, const GameplayOptions& options) {
    AddManagers(root);
    AddScenery(root);
    Node& canvas = AddCanvas(root);
    Node& safeArea = AddSafeArea(canvas);
    UiRect& topBar = AddTopBar(safeArea, GameplayLayout::TopBarHeight);
    AddBounds(root, topBar);
    AddHud(safeArea, topBar.GetNode());

    auto& referee = root.AddChild("GameManager").Add<GameManager>();
    referee.dangerLine = AddDangerLine(root);
    LevelLoader& loader = AddBoard(root);
    loader.shooter = AddLauncher(root, safeArea);
    AddPowerupTray(safeArea);
    AddEndings(root, canvas, referee, options.inScenePanels);
    // Takes the root because the menu makes a canvas of its own; just its button goes on the bar,
    // at the right end that the HUD leaves free.
    AddPauseMenu(root, topBar.GetNode());
    // The banner is drawn over everything.
    RestOverTheFootOfTheBoard(AddSaveTroubleSpot(root, {.foot = GameplayLayout::BannerHeight}));
}

} // namespace

Builder GameplayScene(const GameplayOptions& options) {
    // Captured by value: the argument may be the default temporary, which is gone by the time the
    // builder runs.
    return [options](Node& root) { BuildGameplayScene(root, options); };
}

} // namespace Velloran::Fizzlark
