/*
 * Lights and locks the stars as the bar's fill passes their steps. ApplyStarVisuals sets the state
 * outright, while UpdateStarUnlocks acts only on a change and starts a glow burst and a scale
 * pulse for a star just reached. UpdateUnlockedStarGlow then recolours and scales the stars from
 * starsUnlocked. The scale has two writers, so starPulseAnimating tells the glow to leave it alone
 * while a pulse runs.
 */
#include "engine/core/Easing.h"
#include "engine/core/Time.h"
#include "rules/hud/HUDManager.h"

namespace Velloran::Fizzlark {
namespace {

constexpr float SlowestShimmer = 0.1f;
constexpr float DeepestBreath = 0.2f;
/// What a star's colour gains at the height of a shimmer of full strength.
constexpr Color ShimmerLight = Color{1, 0.85f, 0.55f, 0} * 0.28f;

constexpr float BurstDuration = 0.24f;
constexpr float BurstEasePower = 2.5f;
constexpr float BurstEndScale = 1.42f;
constexpr float BurstEndAlpha = 0.45f;

constexpr float PulseScale = 1.28f;
constexpr float PulseUpDuration = 0.12f;
constexpr float PulseDownDuration = 0.1f;

Color Brightened(Color color, float glow) {
    const Color sum = color + ShimmerLight * glow;
    // The sum can pass 1 in a channel, so each is held in range, and alpha is set to full whatever
    // the lit colour had.
    return {Clamp01(sum.r), Clamp01(sum.g), Clamp01(sum.b), 1};
}

} // namespace

void HUDManager::ShowStar(std::size_t index, bool reached) {
    starsUnlocked[index] = reached;
    // Hands the scale back to the glow. Callers have already checked that the star exists.
    starPulseAnimating[index] = false;
    Star(index)->color = reached ? starLitColor : starLockedColor;
}

void HUDManager::ApplyStarVisuals(bool instant) {
    for (std::size_t i = 0; i < StarCount; ++i) {
        if (!Star(i)) continue;
        ShowStar(i, displayedFillAmount >= normalizedStarSteps[i]);
        if (instant) Star(i)->GetNode().SetLocalScale(1);
    }
}

void HUDManager::UpdateStarUnlocks(float fillAmount) {
    for (std::size_t i = 0; i < StarCount; ++i) {
        Image* star = Star(i);
        const bool reached = fillAmount >= normalizedStarSteps[i];
        // Comparing with the stored state makes the effects run once per crossing, not on each
        // call. A star that falls back below its step is locked and can burst again later.
        if (!star || reached == starsUnlocked[i]) continue;
        // Must come before the pulse starts, as it clears the flag that the pulse sets.
        ShowStar(i, reached);
        if (reached) {
            Run(PlayStarGlowBurst(star));
            Run(PlayStarUnlockPulse(i, star->GetRect()));
        } else {
            star->GetNode().SetLocalScale(1);
        }
    }
}

void HUDManager::UpdateUnlockedStarGlow() const {
    if (!pulseUnlockedStars) return;
    const auto wave = static_cast<float>(std::sin(Time::Now() * std::max(unlockedStarGlowSpeed, SlowestShimmer)));
    // Brings the sine from -1..1 to 0..1 before scaling: an amount of 0.5 gives 0.25 at the middle
    // of the wave and 0.5 at its height.
    const float glow = Clamp01(unlockedStarGlowAmount) * (wave + 1) / 2;
    const float breath = glow * std::clamp(unlockedStarScalePulse, 0.0f, DeepestBreath);
    for (std::size_t i = 0; i < StarCount; ++i) {
        Image* star = Star(i);
        if (!star) continue;
        star->color = starsUnlocked[i] ? Brightened(starLitColor, glow) : starLockedColor;
        if (starsUnlocked[i] && !starPulseAnimating[i]) star->GetNode().SetLocalScale(1 + breath);
    }
}

Routine HUDManager::PlayStarGlowBurst(Ref<Image> star) {
    const UiRect* parent = star->GetRect().ParentRect();
    if (!star->sprite || !parent) co_return;

    // The burst is a sibling of the star, not its child, so the star's own pulse does not scale it
    // as well.
    const Ref<Image> burst = parent->GetNode().AddChild("StarGlowBurst").Add<Image>();
    burst->GetRect().CopyPlacement(star->GetRect());
    burst->sprite = star->sprite;
    burst->maskable = false;
    burst->takesHits = false;
    const auto swell = [this, burst](float t) {
        if (!burst) return;
        // Quick at first, then slowing: halfway through the time the swell is about 82 percent
        // done, at a scale near 1.35.
        const float eased = 1 - std::pow(1 - t, BurstEasePower);
        burst->GetNode().SetLocalScale(Lerp(1.0f, BurstEndScale, eased));
        burst->color = starGlowColor.WithAlpha(Lerp(1.0f, BurstEndAlpha, eased));
    };
    co_await Tween(BurstDuration, swell);
    if (burst) burst->GetNode().Destroy();
}

Routine HUDManager::PlayStarUnlockPulse(std::size_t index, Ref<UiRect> starRect) {
    const auto scale = [starRect](float from, float to) {
        // Copies the range and the reference, since this function outlives the call that made it.
        return [=](float t) {
            if (starRect) starRect->GetNode().SetLocalScale(Lerp(from, to, Ease::OutQuad(t)));
        };
    };
    const auto up = scale(1, PulseScale);
    const auto down = scale(PulseScale, 1);
    starPulseAnimating[index] = true;
    co_await Tween(PulseUpDuration, up);
    co_await Tween(PulseDownDuration, down);
    // From here the glow may breathe the star's scale again.
    starPulseAnimating[index] = false;
}

} // namespace Velloran::Fizzlark
