#include "scenes/menu/MainMenuScene.h"

#include "engine/graphics/Camera.h"
#include "engine/graphics/SpriteRenderer.h"
#include "scenes/Managers.h"
#include "scenes/Widgets.h"

namespace Velloran::Fizzlark {

void BuildMainMenuScene(Node& root) {
    AddManagers(root);
    root.AddChild("Main Camera").Add<Camera>();
    root.AddChild("Background").Add<SpriteRenderer>().sprite = LoadSprite("Backgrounds/menu");

    Picture(AddCanvas(root), "Logo", "Brand/logo", {.at = {0, 520}});
}

} // namespace Velloran::Fizzlark
