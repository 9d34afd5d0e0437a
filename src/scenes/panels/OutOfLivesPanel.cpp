/*
 * Builds the popup that shows how many lives are left and how long the next one takes. The builder
 * lays out the card and hands its hearts, count, timer, hint and buttons to an `OutOfLivesUI` on
 * the root, which works them from then on. That component has to be added before the widgets,
 * since they are stored in its fields and the timer's tick is bound to it.
 */
#include "scenes/panels/OutOfLivesPanel.h"

#include "engine/ui/Toggle.h"
#include "progress/lives/LivesManager.h"
#include "progress/lives/OutOfLivesUI.h"
#include "scenes/Widgets.h"
#include "shell/widgets/LifeTimerKeeper.h"
#include "shell/widgets/Popup.h"

namespace Velloran::Fizzlark {
namespace {

// The two pictures lie on the same spot, one for each state of the toggle. Not being interactable,
// a heart shows a life and cannot be tapped on or off. Centres start 90 from the left edge and
// step by 122, so index 2 sits at 334.
Toggle& HeartToggle(Node& row, int index) {
    constexpr float Spacing = 122;
    const Place face{.size = {112, 112}};
    Node& node = Box(row, "Heart", {.at = {90 + Spacing * static_cast<float>(index), 0}, .anchor = Anchor::Left});
    auto& heart = node.Add<Toggle>();
    heart.interactable = false;
    heart.offLook = Picture(node, "Empty", "Icons/heart_empty", face).GetNode();
    heart.onLook = Picture(node, "Full", "Icons/heart", face).GetNode();
    return heart;
}

/// One node holds both the capsule and the text, so that they hide together.
Label& Tip(Node& card) {
    Node& tip = Picture(card, "Hint", "UI/pill", {{0, -80}, {900, 170}, Anchor::Bottom}).GetNode();
    TextStyle words = Display(ReadingSize);
    words.wrap = true;
    return tip.Add<Label>("", words);
}

// No price label: lives are not sold for coins here.
void BuildOutOfLives(Node& root) {
    root.Add<Popup>().backgroundColor = Palette::Shade;
    Node& card = PopupCard(root, {.title = "Out of Lives", .size = {920, 1160}, .at = {0, 30}});
    auto& panel = root.Add<OutOfLivesUI>();
    Picture(card, "Lark", "Brand/lark_sad", {{0, 290}, {360, 360}});

    Node& hearts = Well(card, "Hearts", {{0, 20}, {780, 160}});
    // Hearts go in from left to right, so a toggle's place in the list is also its place in the
    // row.
    for (int i = 0; i < LivesManager::MAX_LIVES; ++i) panel.heartToggles.emplace_back(HeartToggle(hearts, i));
    panel.livesCountText = Text(hearts, "Count", "", Ink(64), {{-80, 0}, {110, 90}, Anchor::Right});

    Text(card, "Note", "A new life every minute", Ink(ReadingSize), {{0, -120}, {800, 76}});
    panel.timerText = Counter(card, "Timer", "Icons/clock", {{10, -218}, {340, 84}});
    panel.timerText->SetText("Full!");
    panel.timerText->GetNode().Add<LifeTimerKeeper>().Tick.Bind(panel, &OutOfLivesUI::OnTimerTick);

    panel.watchAdButton = PillButton(
        card, "+2 Lives", {.name = "Watch Ad Button", .at = {0, -390}, .size = {560, 150}, .icon = "Icons/video"});
    panel.hintText = Tip(card);
    panel.closeButton = CloseButton(card);
}

} // namespace

Template OutOfLivesTemplate() {
    return {"OutOfLivesPanel", BuildOutOfLives};
}

} // namespace Velloran::Fizzlark
