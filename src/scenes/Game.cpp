#include "scenes/Game.h"

#include "scenes/menu/MainMenuScene.h"

namespace Velloran::Fizzlark {

GameDefinition DefineGame() {
    GameDefinition game;
    game.scenes.push_back({"MainMenu", BuildMainMenuScene});

    game.layers = {"Default", "Gameplay", "Wall", "Ceiling"};
    game.sortingLayers = {"Background", "Default", "Gameplay", "Foreground"};
    return game;
}

} // namespace Velloran::Fizzlark
