#include "scenes/gameplay/PowerupTray.h"

#include <fmt/core.h>

#include "board/powerups/PowerupBar.h"
#include "board/powerups/PowerupHighlight.h"
#include "scenes/Widgets.h"
#include "scenes/gameplay/GameplayLayout.h"

namespace Velloran::Fizzlark {
namespace {

using GameplayLayout::BannerHeight;
using GameplayLayout::TrayHeight;

constexpr float TrayWidth = 860;
constexpr float BannerGap = 10;
constexpr float SlotPitch = 196;
constexpr Vec2 SlotSize{148, 148};
/// The middle of a slot's well, which lies above its lip.
constexpr Vec2 WellAt{0, 5};

/// Sunbeams behind the slot. They come before it in the tray, so they lie under its button.
void AddHighlight(Node& tray, PowerupType type, Vec2 slotAt) {
    Node& mark = Box(tray, fmt::format("{}Highlight", PowerupName(type)), {slotAt + WellAt});
    Picture(mark, "Glow", "UI/glow", {.size = {300, 300}}).color = Palette::Sun;
    Picture(mark, "Rays", "UI/rays", {.size = {300, 300}}).color = Color::Hex(0xFFE98A);
    mark.SetActive(false);

    auto& highlight = tray.Add<PowerupHighlight>();
    highlight.type = type;
    highlight.mark = mark;
}

void AddSlot(Node& tray, PowerupType type, std::string_view icon, Ref<Button>& button, Ref<Label>& count) {
    const float middle = (AllPowerups.size() - 1) / 2.0f;
    const Vec2 at{SlotPitch * (static_cast<float>(type) - middle), 0};
    AddHighlight(tray, type, at);

    button = MakeButton(Picture(tray, fmt::format("{}Button", PowerupName(type)), "UI/slot", {at, SlotSize}));
    button->pressedSprite = Art("UI/slot_pressed");
    Picture(button->GetNode(), "Icon", icon, {WellAt, {108, 108}});
    count = CountBadge(button->GetNode(), "Badge", {{54, -42}, {88, 74}});
}

/// Carries the banner's dark strip on under a system bar, where a sliver of cloud would show.
void AddFooter(Node& safeArea) {
    constexpr float Depth = 400;
    auto& footer = safeArea.AddChild("Footer").Add<Image>();
    footer.color = Color::Hex(0x1D1033);
    footer.GetRect().SetAnchors(Anchor::BottomLeft, Anchor::BottomRight);
    footer.GetRect().SetPivot(Anchor::Top);
    footer.GetRect().SetSizeOffset({0, Depth});
    footer.GetRect().SetAnchoredPosition({0, 0});
}

} // namespace

void AddPowerupTray(Node& safeArea) {
    AddFooter(safeArea);
    Image& back = Picture(
        safeArea, "PowerupTray", "UI/tray",
        {{0, BannerHeight + (TrayHeight + BannerGap) / 2}, {TrayWidth, TrayHeight - BannerGap}, Anchor::Bottom});
    // A finger that just misses a slot must not start a shot.
    back.takesHits = true;
    Node& tray = back.GetNode();
    auto& bar = tray.Add<PowerupBar>();
    AddSlot(tray, PowerupType::Pin, "Icons/pin", bar.pinButton, bar.pinCount);
    AddSlot(tray, PowerupType::Bomb, "Icons/bomb", bar.bombButton, bar.bombCount);
    AddSlot(tray, PowerupType::ColorBall, "Icons/color_ball", bar.colorBallButton, bar.colorBallCount);
    AddSlot(tray, PowerupType::Fireball, "Icons/fireball", bar.fireballButton, bar.fireballCount);
}

} // namespace Velloran::Fizzlark
