/*
 * Builds the popup that asks before a level is left, with one button to go on playing and one to
 * quit, both bound to the `QuitConfirmPopup` on the root.
 */
#include "scenes/panels/QuitConfirm.h"

#include "scenes/Widgets.h"
#include "shell/menus/QuitConfirmPopup.h"
#include "shell/widgets/Popup.h"

namespace Velloran::Fizzlark {
namespace {

void BuildQuitConfirm(Node& root) {
    constexpr Vec2 ButtonSize{580, 150};
    // High enough to hide the pause panel, ribbon and all.
    Node& card = PopupCard(root, {.title = "Leave level?", .size = {860, 1110}, .at = {0, 25}, .shaded = true});
    // The shaded card already dims what is behind it, so the popup's own background stays clear; a
    // second shade would darken the screen twice.
    root.Add<Popup>().backgroundColor = Colors::Clear;
    auto& confirm = root.Add<QuitConfirmPopup>();

    Picture(card, "Lark", "Brand/lark_sad", {{0, 255}, {350, 350}});
    Text(card, "Message", "Your progress in this level will be lost.", Paragraph(ReadingSize), {{0, -5}, {700, 150}});
    PillButton(card, "Keep Playing", {.at = {0, -205}, .size = ButtonSize}).Bind(confirm, &QuitConfirmPopup::Play);
    PillButton(card, "Leave", {.at = {0, -380}, .size = ButtonSize, .look = Look::Red})
        .Bind(confirm, &QuitConfirmPopup::Quit);
}

} // namespace

Template QuitConfirmTemplate() {
    return {"QuitConfirm", BuildQuitConfirm};
}

} // namespace Velloran::Fizzlark
