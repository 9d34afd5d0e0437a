/*
 * Puts together the description from which the engine starts the game: the scenes with their
 * builders, the assets it cannot do without, the layer names and the hooks around the first scene.
 * The hooks are handed over as functions and are not called here.
 */
#include "scenes/Game.h"

#include "board/grid/Bubble.h"
#include "board/launcher/InputRouter.h"
#include "board/level/BoundaryFitter.h"
#include "board/level/LevelData.h"
#include "engine/graphics/Typeface.h"
#include "rules/hud/DangerWarningOverlay.h"
#include "scenes/gameplay/GameplayScene.h"
#include "scenes/map/LevelSelectScene.h"
#include "scenes/menu/MainMenuScene.h"
#include "services/diagnostics/PerformanceDebugOverlay.h"
#include "services/diagnostics/UIClickDebugger.h"
#include "shell/menus/SceneNames.h"
#include "shell/themes/ThemeManager.h"

namespace Velloran::Fizzlark {

GameDefinition DefineGame() {
    GameDefinition game;
    game.scenes.push_back({SceneNames::MainMenu, BuildMainMenuScene});
    game.scenes.push_back({SceneNames::LevelSelect, BuildLevelSelectScene});
    // Unlike the two builders above, GameplayScene is called at this point, and what it returns is
    // stored as the builder.
    game.scenes.push_back({SceneNames::Gameplay, GameplayScene()});

    // A missing level falls back to the first, and nothing can be read without the font.
    game.essentialAssets = {{std::string(Typeface::DisplayFont), ".ttf"}, {LevelAssetPath(1), ".json"}};
    game.layers = {"Default", "Gameplay", "Wall", "Ceiling"};
    // Other files name these layers by string. The flame in Managers.cpp asks for "Gameplay", so a
    // layer renamed here must be renamed there too.
    game.sortingLayers = {"Background", "Default", "Gameplay", "Foreground"};
    // These hooks run ahead of the first scene, so state kept outside the scenes is reset before a
    // node can use it.
    game.beforeFirstScene.emplace_back(Bubble::ResetForNewRun);
    game.beforeFirstScene.emplace_back(InputRouter::Reset);
    game.beforeFirstScene.emplace_back(BoundaryFitter::ForgetWidth);
    game.beforeFirstScene.emplace_back(ThemeBootstrap::EnsureThemeManager);
    game.beforeFirstScene.emplace_back(DangerWarningOverlay::RegisterSceneHook);
    game.afterFirstScene.emplace_back(PerformanceDebugOverlay::EnsureExists);
    game.afterFirstScene.emplace_back(UIClickDebugger::AutoStart);
    return game;
}

} // namespace Velloran::Fizzlark
