#pragma once

#include "engine/core/AdService.h"
#include "engine/core/Component.h"

namespace Velloran {
class Label;
class UiRect;
struct InputEvent;
} // namespace Velloran

namespace Velloran::Platform {

/// The banner: a strip across the bottom of the safe area that swallows presses.
class HouseBannerView : public Component {
public:
    /// In canvas units.
    static constexpr float Height = 130;

private:
    void OnCreate() override;
    void OnAnimate() override;

    Ref<UiRect> strip;
};

/// A full-screen ad, closed with its button or the back key. Input is captured while it shows, so it reads the raw
/// events instead of using a `Button`.
class HousePosterView : public Component {
public:
    /// Real seconds in the foreground for which a rewarded ad must be watched.
    static constexpr float RewardSeconds = 5;

    /// Says whether a reward was earned. The node is destroyed by then.
    Event<bool> Closed;

    explicit HousePosterView(AdFormat format) : isRewarded(format == AdFormat::Rewarded) {}

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnAppPause() override;

    void CountDown();
    void ShowCountdown();
    /// Whether the event completes a click on the close button, or is the back key.
    bool Closes(const InputEvent& event);

    const bool isRewarded;
    float secondsLeft = RewardSeconds;
    /// This frame's time includes some for which the ad was not on screen.
    bool justAppeared = true;
    bool closeHeld = false;
    Ref<UiRect> closeButton;
    Ref<Label> countdown;
};

} // namespace Velloran::Platform
