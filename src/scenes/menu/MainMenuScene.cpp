#include "scenes/menu/MainMenuScene.h"

#include "scenes/Managers.h"
#include "scenes/Widgets.h"
#include "scenes/menu/MenuScenery.h"
#include "scenes/panels/PrizeWheelPanel.h"
#include "scenes/panels/ProfilePanel.h"
#include "scenes/panels/SettingsPanel.h"
#include "shell/menus/MainMenuManager.h"
#include "shell/widgets/LifeTimerKeeper.h"

namespace Velloran::Fizzlark {
namespace {

void AddTopRow(Node& safeArea, MainMenuManager& menu, Node& profilePanel) {
    constexpr float RowY = -104;
    ProfileButton(safeArea, profilePanel, {{108, RowY}, {156, 156}, Anchor::TopLeft});

    // Tucked under the lives, which are drawn over it.
    Node& timer = Picture(safeArea, "Life Timer", "UI/pill", {{-128, RowY - 74}, {200, 72}, Anchor::Top}).GetNode();
    menu.lifeTimerText = Text(timer, "Value", "Full", Display(ReadingSize), {.size = {176, 72}});
    menu.lifeTimerText->GetNode().Add<LifeTimerKeeper>().Tick.Bind(menu, &MainMenuManager::OnTimerTick);
    menu.livesText = Counter(safeArea, "Lives", "Icons/heart", {{-146, RowY}, {270, 84}, Anchor::Top});
    menu.dropsText = Counter(safeArea, "Drops", "Icons/drop", {{186, RowY}, {290, 84}, Anchor::Top});

    menu.settingsButton = RoundButton(safeArea, "settings",
                                      {.name = "Settings Button",
                                       .at = {-100, RowY},
                                       .size = {136, 136},
                                       .anchor = Anchor::TopRight,
                                       .look = Look::Violet});
}

Button& Captioned(Button& button, std::string_view caption) {
    Text(button.GetNode(), "Caption", caption, Display(ReadingSize), {{0, -12}, {200, 72}, Anchor::Bottom});
    return button;
}

Button& AddPlayButton(Node& row) {
    Button& play = PillButton(row, "Play",
                              {.name = "Play Button", .size = {580, 210}, .look = Look::Orange, .icon = "Glyphs/play"});
    Node& node = play.GetNode();
    Loop(node, 1.6f, [&node](float t) { node.SetLocalScale(1 + 0.025f * std::sin(2 * Pi * t)); });
    return play;
}

void AddPlayRow(Node& safeArea, MainMenuManager& menu) {
    constexpr Vec2 Aside{416, 12};
    constexpr Vec2 SideSize{164, 164};
    Node& row = Box(safeArea, "Play Row", {.anchor = {0.5f, 0.18f}});
    menu.playButton = AddPlayButton(row);

    Image& slot = Picture(row, "Prize Wheel Button", "UI/slot", {{-Aside.x, Aside.y}, SideSize});
    Picture(slot.GetNode(), "Icon", "Icons/wheel", {{0, 10}, {150, 150}});
    menu.dailySpinButton = Captioned(MakeButton(slot), "Spin");
    menu.loginButton = Captioned(
        RoundButton(row, "login", {.name = "Login Button", .at = Aside, .size = SideSize, .look = Look::Blue}),
        "Login");
}

void AddLinks(Node& safeArea, MainMenuManager& menu) {
    const auto link = [&safeArea](std::string name, std::string_view glyph, float x, Look look) -> Button& {
        return RoundButton(
            safeArea, glyph,
            {.name = std::move(name), .at = {x, 104}, .size = {112, 112}, .anchor = Anchor::Bottom, .look = look});
    };
    menu.instagramButton = link("Instagram Button", "camera", -150, Look::Red);
    menu.linkedinButton = link("LinkedIn Button", "briefcase", 0, Look::Violet);
    menu.facebookButton = link("Facebook Button", "friends", 150, Look::Blue);
}

} // namespace

void BuildMainMenuScene(Node& root) {
    AddManagers(root);
    AddMenuLandscape(root);
    auto& menu = root.AddChild("MainMenuManager").Add<MainMenuManager>();

    Node& canvas = AddCanvas(root);
    AddMenuScenery(canvas);
    Node& safeArea = AddSafeArea(canvas);

    AddPrizeWheel(canvas);
    menu.settingsPanel = AddSettingsPanel(canvas);
    AddTopRow(safeArea, menu, AddProfilePanel(canvas));
    AddPlayRow(safeArea, menu);
    AddLinks(safeArea, menu);
}

} // namespace Velloran::Fizzlark
