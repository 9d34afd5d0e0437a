#include "scenes/gameplay/PauseMenu.h"

#include "engine/ui/Canvas.h"
#include "rules/panels/PauseManager.h"
#include "scenes/Widgets.h"
#include "scenes/gameplay/GameplayLayout.h"
#include "scenes/panels/QuitConfirm.h"
#include "scenes/panels/SettingsPanel.h"
#include "shell/widgets/Popup.h"
#include "shell/widgets/PopupOpener.h"

namespace Velloran::Fizzlark {
namespace {

/// The panel's buttons from the top. The card grows with the list.
enum Row { ResumeRow, RestartRow, SettingsRow, QuitRow, RowCount };
constexpr float FirstRowDepth = 230;
constexpr float RowPitch = 175;

Button& RowButton(Node& card, Row row, std::string_view caption, Look look, std::string icon) {
    return PillButton(card, caption,
                      {.at = {0, -FirstRowDepth - RowPitch * static_cast<float>(row)},
                       .size = {580, 150},
                       .anchor = Anchor::Top,
                       .look = look,
                       .icon = std::move(icon)});
}

void Opens(Button& button, Template popup) {
    auto& opener = button.GetNode().Add<PopupOpener>();
    opener.popupPrefab = std::move(popup);
    WithClickSound(button).Bind(opener, &PopupOpener::OpenPopup);
}

void BuildPausePanel(Node& root, PauseManager& pause) {
    // With a canvas of its own, what its buttons open is made inside it, and so closes with it.
    root.Add<Canvas>();
    root.Add<Popup>().backgroundColor = Colors::Clear;
    const float height = FirstRowDepth + RowPitch * static_cast<float>(RowCount);
    // Raised, so that a double tap on "Quit" cannot land on the confirmation's "Leave".
    Node& card = PopupCard(root, {.title = "Paused", .size = {800, height}, .at = {0, 110}, .shaded = true});

    pause.pausePanel = root;
    pause.resumeButton = RowButton(card, ResumeRow, "Resume", Look::Green, "Glyphs/play");
    pause.restartButton = RowButton(card, RestartRow, "Restart", Look::Blue, "Glyphs/restart");
    Button& settings = RowButton(card, SettingsRow, "Settings", Look::Violet, "Glyphs/settings");
    settings.GetNode().SetName("Settings Button");
    Shows(settings, AddSettingsPanel(root));
    Opens(RowButton(card, QuitRow, "Quit", Look::Red, "Glyphs/home"), QuitConfirmTemplate());
    root.SetActive(false);
}

} // namespace

void AddPauseMenu(Node& root, Node& topBar) {
    Node& canvas = AddCanvas(root, "PauseCanvas", GameplayLayout::PauseSortingOrder);
    auto& pause = canvas.Add<PauseManager>();

    // On the bar, so that whatever dims the bar dims it too.
    RoundButton(topBar, "pause",
                {.name = "PauseButton",
                 .at = {-80, GameplayLayout::TopBarFaceY},
                 .size = {110, 110},
                 .anchor = Anchor::Right,
                 .look = Look::Orange})
        .Bind(pause, &PauseManager::TogglePause);

    BuildPausePanel(canvas.AddChild("PausePanel"), pause);
}

} // namespace Velloran::Fizzlark
