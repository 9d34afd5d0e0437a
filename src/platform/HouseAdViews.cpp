/*
 * Builds and runs the two ad views, a strip along the bottom edge and a full-screen poster, on
 * canvases sorted above the game's own. Both start from the same backdrop helper and hang their
 * pictures under it. The poster then runs frame by frame: it counts down if it carries a reward,
 * reads the raw input events, and on a close destroys its node and raises `Closed` with whether
 * the wait was over.
 */
#include "platform/HouseAdViews.h"

#include <utility>

#include <fmt/core.h>

#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace Velloran::Platform {
namespace {

// Over every canvas of the game.
constexpr int BannerOrder = 33000;
constexpr int PosterOrder = BannerOrder + 1;

constexpr Color Backdrop = Color::Hex(0x1D1033);
constexpr Color EarnedColor = Color::Hex(0xFFD84A);

constexpr Vec2 BannerSize{960, HouseBannerView::Height};
constexpr Vec2 PosterSize{980, 1470};
constexpr Vec2 CloseSize{128, 128};
constexpr Vec2 CloseFromCorner{-92, -92};
constexpr Vec2 CrossSize{72, 72};
constexpr Vec2 CrossAt{0, 5};
// Measured from the middle: half the poster's height and 75 more, so 810 units down, just below
// the poster's lower edge.
constexpr Vec2 CountdownAt{0, -PosterSize.y / 2 - 75};
constexpr float CountdownFontSize = 56;

UiRect& AddPicture(Node& parent, std::string name, std::string_view sprite, Vec2 size) {
    auto& image = parent.AddChild(std::move(name)).Add<Image>();
    image.sprite = LoadSprite(sprite);
    image.GetRect().SetSize(size);
    return image.GetRect();
}

/// Makes `root` a canvas, and covers it.
UiRect& AddBackdrop(Node& root, int sortingOrder) {
    root.Add<Canvas>().sortingOrder = sortingOrder;
    auto& image = root.AddChild("HouseAdBackdrop").Add<Image>();
    image.color = Backdrop;
    image.GetRect().Stretch();
    return image.GetRect();
}

} // namespace

void HouseBannerView::OnCreate() {
    strip = AddBackdrop(GetNode(), BannerOrder);
    // The backdrop comes stretched over the whole canvas; these anchors and the pivot pin it to
    // the bottom edge at full width.
    strip->SetAnchors({0, 0}, {1, 0});
    strip->SetPivot({0.5f, 0});
    strip->SetHeight(Height);
    AddPicture(strip->GetNode(), "HouseBannerPicture", "Sprites/Ads/banner", BannerSize);
    OnAnimate();
}

void HouseBannerView::OnAnimate() {
    // The safe area is in screen pixels and positions are in canvas units: an inset of 60 pixels
    // at a scale of 0.5 lifts the strip by 120.
    strip->SetAnchoredPosition({0, Screen::SafeArea().min.y / Canvas::ScaleFactor()});
}

void HousePosterView::OnCreate() {
    Node& backdrop = AddBackdrop(GetNode(), PosterOrder).GetNode();
    const std::string_view art = isRewarded ? "Sprites/Ads/rewarded" : "Sprites/Ads/interstitial";
    Node& poster = AddPicture(backdrop, "HouseAdPoster", art, PosterSize).GetNode();

    closeButton = AddPicture(poster, "HouseAdClose", "Sprites/UI/round_red", CloseSize);
    closeButton->SetAnchor({1, 1});
    closeButton->SetAnchoredPosition(CloseFromCorner);
    AddPicture(closeButton->GetNode(), "HouseAdCross", "Sprites/Glyphs/close", CrossSize).SetAnchoredPosition(CrossAt);

    if (!isRewarded) return;
    countdown =
        backdrop.AddChild("HouseAdCountdown").Add<Label>("", TextStyle{.size = CountdownFontSize, .bold = true});
    countdown->GetRect().SetAnchoredPosition(CountdownAt);
    ShowCountdown();
}

void HousePosterView::OnUpdate() {
    // Counting comes before the events, so a close in the very frame in which the time runs out
    // still earns the reward.
    if (isRewarded) CountDown();
    for (const InputEvent& event : Input::Events()) {
        if (!Closes(event)) continue;
        GetNode().Destroy();
        // An interstitial never counts down, so its `secondsLeft` stays at 5 and this raises
        // false.
        Closed.Raise(secondsLeft <= 0);
        return;
    }
    closeButton->lookScale = closeHeld ? Button::SlightShrink : 1;
}

void HousePosterView::OnAppPause() {
    // The first frame after a pause is not counted, or the time away would pass for watching.
    justAppeared = true;
    closeHeld = false;
}

void HousePosterView::CountDown() {
    if (std::exchange(justAppeared, false) || secondsLeft <= 0) return;
    // The text shows whole seconds rounded up, and is rebuilt only when that number changes: from
    // 4.02 to 3.99 it goes from 5 to 4.
    const float shown = std::ceil(secondsLeft);
    secondsLeft -= Time::RealDelta();
    if (std::ceil(secondsLeft) != shown) ShowCountdown();
}

void HousePosterView::ShowCountdown() {
    if (secondsLeft > 0) {
        countdown->SetText(fmt::format("Keep watching for your reward: {}", std::ceil(secondsLeft)));
    } else {
        countdown->SetText("Close to collect your reward!");
        countdown->color = EarnedColor;
    }
}

bool HousePosterView::Closes(const InputEvent& event) {
    using enum InputEvent::Kind;
    const bool onButton = event.button == PointerButton::Left && closeButton->ContainsScreenPoint(event.position);
    switch (event.kind) {
        case PointerDown: closeHeld = onButton; return false;
        // The exchange runs first, so a release beside the button also ends the hold. A click
        // needs both press and release on the button.
        case PointerUp: return std::exchange(closeHeld, false) && onButton;
        case KeyDown: return event.key == Key::Escape;
        default: return false;
    }
}

} // namespace Velloran::Platform
