/*
 * Builds the main menu under `root`: the landscape first, then a canvas with the moving scenery, a
 * safe area for the buttons, and the panels. Each helper lays out one band of the screen and
 * stores its buttons and labels in the fields of the one MainMenuManager, which therefore has to
 * exist before them. The profile panel goes straight to its button instead.
 */
#include "scenes/menu/MainMenuScene.h"

#include "scenes/Managers.h"
#include "scenes/Widgets.h"
#include "scenes/menu/MenuScenery.h"
#include "scenes/panels/PrizeWheelPanel.h"
#include "scenes/panels/ProfilePanel.h"
#include "scenes/panels/SaveTroubleNotice.h"
#include "scenes/panels/SettingsPanel.h"
#include "shell/menus/MainMenuManager.h"
#include "shell/widgets/LifeTimerKeeper.h"

namespace Velloran::Fizzlark {
namespace {

void AddTopRow(Node& safeArea, MainMenuManager& menu, Node& profilePanel) {
    // Room between the buttons at the ends for the lives and for seven digits of drops, on the narrowest phones.
    constexpr float RowY = -100;
    constexpr float CounterHeight = 72;
    // On a safe area 1080 wide, measured from the middle, the profile button ends at -374, the
    // lives run from -328 to -96, the drops from -50 to 370, and the settings button begins at
    // 388.
    constexpr float LivesX = -212;
    constexpr Vec2 LivesSize{232, CounterHeight};
    ProfileButton(safeArea, profilePanel, {{92, RowY}, {148, 148}, Anchor::TopLeft});

    // Under the lives, with its letters clear of the heart, and above the notice that saving fails.
    constexpr Vec2 TimerSize{LivesSize.x, 68};
    // Centred 178 below the top and 68 high, it runs from 144 to 212: under the lives, which end
    // at 136, and just short of NoticeTop.
    Node& timer = Picture(safeArea, "Life Timer", "UI/pill", {{LivesX, RowY - 78}, TimerSize, Anchor::Top}).GetNode();
    menu.lifeTimerText =
        Text(timer, "Value", "Full", Display(ReadingSize), {.size = {TimerSize.x - 2 * FigureRoom, TimerSize.y}});
    menu.lifeTimerText->GetNode().Add<LifeTimerKeeper>().Tick.Bind(menu, &MainMenuManager::OnTimerTick);
    menu.livesText = Counter(safeArea, "Lives", "Icons/heart", {{LivesX, RowY}, LivesSize, Anchor::Top});
    menu.dropsText = Counter(safeArea, "Drops", "Icons/drop", {{160, RowY}, {420, CounterHeight}, Anchor::Top});

    menu.settingsButton = RoundButton(safeArea, "settings",
                                      {.name = "Settings Button",
                                       .at = {-88, RowY},
                                       .size = {128, 128},
                                       .anchor = Anchor::TopRight,
                                       .look = Look::Violet});
}

// Returns the button it was given, so that a call can wrap the making of one and still be stored.
Button& Captioned(Button& button, std::string_view caption) {
    Text(button.GetNode(), "Caption", caption, Display(ReadingSize), {{0, -12}, {200, 72}, Anchor::Bottom});
    return button;
}

Button& AddPlayButton(Node& row) {
    Button& play = PillButton(row, "Play",
                              {.name = "Play Button", .size = {580, 210}, .look = Look::Orange, .icon = "Glyphs/play"});
    Node& node = play.GetNode();
    // The sine is zero at both ends of a round, so the loop has no jump. At 1.025 the button
    // reaches 297 from the middle, and the side buttons begin at 334.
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
    // Without the written return type the lambda would return a copy of the button, not the one in
    // the scene.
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

    // The panels join the canvas after the safe area, so they lie over its buttons, though those
    // are only added below.
    AddPrizeWheel(canvas);
    menu.settingsPanel = AddSettingsPanel(canvas);
    AddTopRow(safeArea, menu, AddProfilePanel(canvas));
    AddPlayRow(safeArea, menu);
    AddLinks(safeArea, menu);
    // Below the row of counters.
    constexpr float NoticeTop = 216;
    RestUnderTheTop(AddSaveTroubleSpot(root, {}), NoticeTop);
}

} // namespace Velloran::Fizzlark
