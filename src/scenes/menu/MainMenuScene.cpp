#include "scenes/menu/MainMenuScene.h"

#include "engine/graphics/Camera.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "scenes/Managers.h"

namespace Velloran::Fizzlark {

void BuildMainMenuScene(Node& root) {
    AddManagers(root);
    root.AddChild("Main Camera").Add<Camera>();
    root.AddChild("Background").Add<SpriteRenderer>().sprite = LoadSprite("Backgrounds/menu");

    Node& canvas = root.AddChild("Canvas");
    canvas.Add<Canvas>();
    auto& logo = canvas.AddChild("Logo").Add<Image>();
    logo.sprite = LoadSprite("Sprites/Brand/logo");
    logo.GetRect().SetSize({940, 420});
    logo.GetRect().SetAnchoredPosition({0, 520});
}

} // namespace Velloran::Fizzlark
