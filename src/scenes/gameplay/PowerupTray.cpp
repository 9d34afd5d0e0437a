#include "scenes/gameplay/PowerupTray.h"

#include <fmt/core.h>

#include "board/powerups/PowerupBar.h"
#include "board/powerups/PowerupHighlight.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextFitter.h"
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

/// Over the level and its banner, under the panels that can come up while a powerup waits.
constexpr int HintSortingOrder = 32000;
/// A long hint takes two lines rather than shrink, broken where they come out about as wide.
constexpr TextStyle HintStyle{
    .size = 60, .bold = true, .wrap = true, .balance = true, .shrinkToFit = true, .outlineWidth = 0.2f};
/// No board is narrower than the canvas is at its narrowest, so the strip keeps within the board on every screen.
constexpr float StripWidth = 1080;
constexpr float SideMargin = 24;
/// Above and below the lines. With one, the strip stays under the loaded bubble on the squarest screen.
constexpr float Padding = 12;

// A hint of two lines raises the strip over the launcher. Only the pin, the bomb and the colour ball have such hints,
// and while one of them waits for its tap the launcher neither aims nor shoots.
void BuildPowerupHint(Node& root) {
    root.Add<Canvas>().sortingOrder = HintSortingOrder;
    auto& strip = AddSafeArea(root).AddChild("HintStrip").Add<Image>();
    strip.color = Palette::Shade.WithAlpha(0.72f);
    strip.takesHits = false;
    strip.GetRect().SetAnchor(Anchor::Bottom);
    strip.GetRect().SetPivot(Anchor::Bottom);
    strip.GetRect().SetSizeOffset({StripWidth, 0});
    strip.GetRect().SetAnchoredPosition({0, BannerHeight + TrayHeight});

    auto& words = strip.GetNode().AddChild("HintText").Add<Label>("", HintStyle);
    words.GetRect().Stretch({SideMargin, 0});
    auto& fitter = strip.GetNode().Add<TextFitter>();
    fitter.label = words;
    fitter.padding = Padding;
}

} // namespace

Template PowerupHintTemplate() {
    return {"PowerupHintCanvas", BuildPowerupHint};
}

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
