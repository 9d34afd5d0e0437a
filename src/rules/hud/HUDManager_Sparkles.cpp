/*
 * Flies sparkles from a point in the world to the tip of the score bar's fill. SpawnScoreSparkles
 * turns points into a number of sparkles and runs one AnimateSparkleToBar for each, which makes
 * its own copy, moves it and destroys it. Both ends of the path are worked out once, in the local
 * space of hudCanvasRect, so a fill that grows during the flight is not followed.
 */
#include "engine/core/Easing.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Group.h"
#include "rules/hud/HUDManager.h"

namespace Velloran::Fizzlark {
namespace {

constexpr int PointsPerSparkle = 40;

// A taller canvas gets larger sparkles, within these.
constexpr float SmallestScale = 0.8f;
constexpr float LargestScale = 1.4f;

/// Flights differ by up to this many seconds either way, which strings a burst out.
constexpr float FlightSpread = 0.12f;
constexpr float ShortestFlight = 0.08f;
/// Degrees a second.
constexpr float SpinSpeed = 240;
/// The share of the way from which a sparkle fades.
constexpr float FadeStart = 0.65f;

Vec2 Bezier(Vec2 start, Vec2 control, Vec2 end, float t) {
    return Lerp(Lerp(start, control, t), Lerp(control, end, t), t);
}

} // namespace

void HUDManager::SpawnScoreSparkles(Vec2 worldPos, int points) {
    if (!scoreSparklePrefab || !scoreBarFill || !hudCanvasRect || points <= 0) return;
    // Rounds up, so 40 points earn one sparkle and 41 earn two.
    const int earned = (points - 1) / PointsPerSparkle + 1;
    // Unlike std::clamp, this stays defined if the minimum is set above the maximum.
    const int count = earned < minSparklesPerBurst ? minSparklesPerBurst : std::min(earned, maxSparklesPerBurst);
    for (int i = 0; i < count; ++i) Run(AnimateSparkleToBar(worldPos));
}

Routine HUDManager::AnimateSparkleToBar(Vec2 worldPos) {
    Node& copy = hudCanvasRect->GetNode().Instantiate(scoreSparklePrefab);
    const Ref<UiRect> sparkle = copy.Get<UiRect>();
    if (!sparkle) {
        copy.Destroy();
        co_return;
    }
    const Ref<Group> group = copy.GetOrAdd<Group>();
    const float tallness = hudCanvasRect->Height() / Canvas::ReferenceSize.y;
    copy.SetLocalScale(std::clamp(tallness, SmallestScale, LargestScale) * sparkleScale);

    const Vec2 start = WorldToCanvasLocal(worldPos);
    const Vec2 end = GetBarTargetCanvasLocalPosition();
    // The curve takes half its middle from the control point, so before scatter it rises there by
    // half of sparkleArcHeight.
    const Vec2 control = (start + end) / 2.0f + Vec2{0, sparkleArcHeight} + Random::InsideUnitCircle() * sparkleScatter;
    // A short sparkleTravelDuration less the spread could fall below zero, hence the floor.
    const float duration = std::max(sparkleTravelDuration + Random::Float(-FlightSpread, FlightSpread), ShortestFlight);
    const auto fly = [=](float t) {
        // The sparkle can be destroyed before its flight ends. The group sits on the same node, so
        // this one test covers both.
        if (!sparkle) return;
        const float way = Ease::OutCubic(t);
        sparkle->SetAnchoredPosition(Bezier(start, control, end, way));
        sparkle->GetNode().Rotate(SpinSpeed * Time::Delta());
        // Fading follows the eased way, not the time: full up to 0.65, half at 0.825 and gone at
        // 1.
        group->alpha = Clamp01((1 - way) / (1 - FadeStart));
    };
    co_await Tween(duration, fly);
    if (sparkle) sparkle->GetNode().Destroy();
}

Vec2 HUDManager::WorldToCanvasLocal(Vec2 worldPos) const {
    const Camera* camera = Camera::Main();
    return hudCanvasRect->GetNode().ToLocal(camera ? camera->WorldToScreen(worldPos) : worldPos);
}

Vec2 HUDManager::GetBarTargetCanvasLocalPosition() const {
    const Rect fill = scoreBarFill->GetRect().LocalRect();
    // A fill rectangle that starts at -100 and is 200 wide has its tip at -50 when the bar is a
    // quarter full.
    const Vec2 tip{fill.min.x + fill.size.x * Clamp01(displayedFillAmount), 0};
    return hudCanvasRect->GetNode().ToLocal(scoreBarFill->GetNode().ToWorld(tip));
}

} // namespace Velloran::Fizzlark
