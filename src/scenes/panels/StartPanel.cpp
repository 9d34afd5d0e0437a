/*
 * Builds the popup shown before a level. The root carries two components that share the card:
 * PlayPopup gets the three star images and the colours for won and missing stars,
 * LevelStartPowerups gets the labels for the moves and the four powerups. The play and close
 * buttons are handed to neither.
 */
#include "scenes/panels/StartPanel.h"

#include "board/powerups/LevelStartPowerups.h"
#include "scenes/Widgets.h"
#include "shell/widgets/PlayPopup.h"

namespace Velloran::Fizzlark {
namespace {

/// A golden star over its empty socket, which shows when the star is made clear.
Image& Star(Node& card, Vec2 at, float side, float lean) {
    Node& socket = Picture(card, "Socket", "Icons/star_big_empty", {at, Vec2{side}}).GetNode();
    // The star is the socket's child, so this one turn leans both and they stay aligned.
    socket.SetLocalRotation(lean);
    return Picture(socket, "Star", "Icons/star_big", {.size = Vec2{side}});
}

void AddStars(Node& card, PlayPopup& popup) {
    popup.enabledColor = Colors::White;
    // Differs from the enabled colour in alpha alone; at zero the star vanishes and its socket
    // shows through.
    popup.disabledColor = Colors::White.WithAlpha(0);
    popup.leftStarImage = Star(card, {-225, 240}, 190, 14);
    popup.rightStarImage = Star(card, {225, 240}, 190, -14);
    popup.middleStarImage = Star(card, {0, 270}, 240, 0);
}

Label& Moves(Node& card) {
    Node& row = Well(card, "Moves", {{0, 62}, {480, 120}});
    Picture(row, "Icon", "Icons/moves", {{76, 0}, {88, 88}, Anchor::Left});
    Text(row, "Caption", "Moves", Ink(ReadingSize, TextAlign::Left), {{240, 0}, {210, 76}, Anchor::Left});
    return Text(row, "Count", "", Ink(68), {{-90, 0}, {130, 90}, Anchor::Right});
}

// `column` counts pitches from the card's middle: -1.5 puts a slot at -267 and 1.5 at 267, with 22
// between neighbouring slots.
Label& Powerup(Node& card, float column, std::string_view icon) {
    constexpr float Pitch = 178;
    Node& slot = Well(card, "Powerup", {{Pitch * column, -166}, {156, 156}});
    Picture(slot, "Icon", icon, {.size = {116, 116}});
    return CountBadge(slot, "Badge", {{46, -58}, {88, 74}});
}

void BuildStartPanel(Node& root) {
    Node& card = PopupCard(root, {.title = "Level", .size = {900, 1060}, .at = {0, 50}});
    auto& popup = root.Add<PlayPopup>();
    popup.backgroundColor = Palette::Shade;
    AddStars(card, popup);

    auto& stock = root.Add<LevelStartPowerups>();
    stock.movesText = Moves(card);
    Text(card, "Powerups", "Your powerups", Ink(ReadingSize), {{0, -50}, {700, 72}}).color = Palette::SoftPlum;
    stock.pinText = Powerup(card, -1.5f, "Icons/pin");
    stock.bombText = Powerup(card, -0.5f, "Icons/bomb");
    stock.colorBallText = Powerup(card, 0.5f, "Icons/color_ball");
    stock.fireballText = Powerup(card, 1.5f, "Icons/fireball");

    // The tutorial overlay looks this node up by the same constant and presses its Button, so the
    // name has to stay on the button itself.
    PillButton(card, "Play", {.name = StartPanelPlayButton, .at = {0, -366}, .size = {520, 150}});
    CloseButton(card);
}

} // namespace

Template StartPanelTemplate() {
    return {"StartPanel", BuildStartPanel};
}

} // namespace Velloran::Fizzlark
