#include "scenes/Game.h"

#include "board/launcher/InputRouter.h"
#include "board/level/BoundaryFitter.h"
#include "scenes/menu/MainMenuScene.h"

namespace Velloran::Fizzlark {

GameDefinition DefineGame() {
    GameDefinition game;
    game.scenes.push_back({"MainMenu", BuildMainMenuScene});

    game.layers = {"Default", "Gameplay", "Wall", "Ceiling"};
    game.sortingLayers = {"Background", "Default", "Gameplay", "Foreground"};
    game.beforeFirstScene.emplace_back(InputRouter::Reset);

    game.beforeFirstScene.push_back(BoundaryFitter::ForgetWidth);
    return game;
}

} // namespace Velloran::Fizzlark
