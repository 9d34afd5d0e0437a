#include "scenes/panels/QuitConfirm.h"

#include "scenes/Widgets.h"
#include "shell/menus/QuitConfirmPopup.h"
#include "shell/widgets/Popup.h"

namespace Velloran::Fizzlark {
namespace {

void BuildQuitConfirm(Node& root) {
    Node& card = PopupCard(root, {.title = "Leave level?", .size = {860, 1000}, .shaded = true});
    root.Add<Popup>().backgroundColor = Colors::Clear;
    auto& confirm = root.Add<QuitConfirmPopup>();

    Picture(card, "Lark", "Brand/lark_sad", {{0, 220}, {320, 320}});
    Text(card, "Message", "Your progress in this level will be lost.", Paragraph(48), {{0, -10}, {620, 140}});
    PillButton(card, "Keep Playing", {.at = {0, -175}}).Bind(confirm, &QuitConfirmPopup::Play);
    PillButton(card, "Leave", {.at = {0, -330}, .look = Look::Red}).Bind(confirm, &QuitConfirmPopup::Quit);
}

} // namespace

Template QuitConfirmTemplate() {
    return {"QuitConfirm", BuildQuitConfirm};
}

} // namespace Velloran::Fizzlark
