/*
 * Lays out the prize wheel and wires it to the `DailySpinManager` that runs it. One reward table
 * feeds both the manager and the icons painted on the disc, so what the player sees comes from the
 * same entries the manager holds. The manager sits on the outer node and the panel is its hidden
 * child, built once the table is filled in.
 */
#include "scenes/panels/PrizeWheelPanel.h"

#include <fmt/core.h>

#include "progress/wheel/DailySpinManager.h"
#include "progress/wheel/SpinWheel.h"
#include "scenes/Widgets.h"
#include "shell/widgets/Popup.h"

namespace Velloran::Fizzlark {
namespace {

using RewardEntry = DailySpinManager::RewardEntry;
using enum RewardEntry::RewardType;

/// Clockwise from the top of the disc, which is painted with eight sectors. The weights are percentages.
std::vector<RewardEntry> RewardTable() {
    // Each entry is a name, a type, an amount and a weight. The weights add up to 100, so raising
    // one means lowering another if they are to stay percentages.
    return {
        {"50 Coins", Coins, 50, 24},     {"Bomb", Bomb, 1, 12},
        {"100 Coins", Coins, 100, 18},   {"Pin", Pin, 1, 16},
        {"Heart", Heart, 1, 8},          {"500 Coins", Coins, 500, 4},
        {"Color Ball", ColorBall, 1, 8}, {"Fireball", Fireball, 1, 10},
    };
}

std::string_view IconOf(const RewardEntry& reward) {
    switch (reward.type) {
        case Coins:
            // The larger threshold is tested first: 500 coins get the large pile, 100 the medium
            // one and 50 the small one.
            if (reward.amount >= 500) return "Icons/coins_large";
            return reward.amount >= 100 ? "Icons/coins_medium" : "Icons/coins_small";
        case Pin: return "Icons/pin";
        case Bomb: return "Icons/bomb";
        case Heart: return "Icons/heart";
        case ColorBall: return "Icons/color_ball";
        case Fireball: return "Icons/fireball";
        case Nothing: break;
    }
    return "Icons/broken_heart";
}

void AddSectors(Node& disc, const std::vector<RewardEntry>& rewards) {
    // Eight rewards give steps of 45 degrees. The angle goes down, to -45, -90 and so on to -315,
    // because a negative rotation turns clockwise, as the table is ordered. Icon and amount are
    // placed straight up from the centre of the sector's node, and its rotation carries them
    // round.
    const float step = 360.0f / static_cast<float>(rewards.size());
    float angle = 0;
    for (const RewardEntry& reward : rewards) {
        Node& sector = Box(disc, reward.displayName, {});
        sector.SetLocalRotation(angle);
        angle -= step;
        Picture(sector, "Icon", IconOf(reward), {{0, 252}, {124, 124}});
        Text(sector, "Amount", fmt::format("{}{}", reward.type == Coins ? "" : "x", reward.amount),
             Display(ReadingSize), {.at = {0, 162}});
    }
}

/// Gives the disc.
Node& AddWheel(Node& card, Vec2 at) {
    Node& wheel = Box(card, "Wheel", {.at = at});
    Node& disc = Picture(wheel, "Disc", "Wheel/disc").GetNode();
    // The ticks of the spin sound slow down along this curve.
    disc.Add<SpinWheel>().AnimationCurve = Ease::OutQuad;
    // The rim, hub and pointer are children of the wheel, not of the disc, so they stay still
    // while the disc turns.
    Picture(wheel, "Rim", "Wheel/rim");
    Picture(wheel, "Hub", "Wheel/hub");
    Picture(wheel, "Pointer", "Wheel/pointer", {.at = {0, 368}});
    return disc;
}

Label& Figure(Node& card, const std::string& caption, std::string_view icon, float x) {
    Text(card, caption + " Caption", caption, Ink(ReadingSize), {{x, -352}, {420, 72}});
    return Counter(card, caption, icon, {{x + 8, -430}, {360, 80}});
}

void BuildPanel(Node& root, DailySpinManager& manager) {
    root.SetActive(false);
    auto& popup = root.Add<Popup>();
    popup.backgroundColor = Palette::Shade;
    // The manager keeps references to the widgets below, so closing must leave the panel in place
    // for the next opening.
    popup.destroyOnClose = false;
    Node& card = PopupCard(root, {.title = "Prize Wheel", .size = {980, 1460}});

    manager.itemsParent = AddWheel(card, {0, 164});
    AddSectors(*manager.itemsParent, manager.rewards);
    manager.resultText = Text(card, "Result", "", Ink(58), {{0, -278}, {820, 80}});
    manager.resultText->color = Palette::Violet;
    manager.timerText = Figure(card, "Daily spin", "Icons/clock", -205);
    manager.adCountText = Figure(card, "Ads for a spin", "Icons/video", 205);
    manager.spinButton = PillButton(card, "Spin!", {.name = "Spin Button", .at = {0, -574}, .size = {540, 146}});
    // The caption is found by its path, so renaming the button above means changing this string
    // too.
    manager.spinButtonText = card.FindChild("Spin Button/Caption")->Get<Label>();
    manager.closeButton = CloseButton(card);
}

} // namespace

DailySpinManager& AddPrizeWheel(Node& canvas) {
    const auto build = [](Node& node) {
        RectOf(node).Stretch();
        auto& manager = node.Add<DailySpinManager>();
        manager.rewards = RewardTable();
        manager.spinPanel = node.AddChild("SpinPanel", [&manager](Node& root) { BuildPanel(root, manager); });
    };
    return *canvas.AddChild("PrizeWheel", build).Get<DailySpinManager>();
}

} // namespace Velloran::Fizzlark
