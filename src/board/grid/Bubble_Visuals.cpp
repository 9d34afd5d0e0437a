/*
 * Draws what happens to a bubble: frost and cracks over it, the fade while it falls and the squash
 * when it lands. The drop fade moves the node's scale and the sprite's colour away from a stored
 * baseline, so SyncVisualBaseline has to record that before StopDropVisual can put it back. The
 * animations are coroutines that act on the live node, and the landing one ends by destroying it.
 */
#include "board/grid/Bubble.h"
#include "board/grid/IceSprite.h"
#include "engine/core/Strings.h"
#include "engine/graphics/SpriteRenderer.h"
#include "services/audio/AudioManager.h"

namespace Velloran::Fizzlark {
namespace {

constexpr const char* PaintedIceName = "IceOverlay_Runtime";
constexpr float ShortestDropFade = 0.01f;

struct Squash {
    Vec2 scale;
    float seconds;
    Curve curve;
};

// Factors of the scale at landing, not of the squash before. The last is 1, so the bubble fades at
// that scale.
constexpr Squash LandingSquashes[] = {
    {{1.35f, 0.65f}, 0.07f, Ease::OutQuad},
    {{0.78f, 1.25f}, 0.07f, Ease::InOutQuad},
    {{1.1f, 0.88f}, 0.05f, Ease::InOutQuad},
    {{1, 1}, 0.04f, Ease::OutQuad},
};
constexpr float LandingPitch = 0.8f;
constexpr float LandingFadeTime = 0.1f;

} // namespace

void ShowFrame(SpriteRenderer& renderer, std::span<const SpritePtr> frames, float t) {
    if (frames.empty()) return;
    // With 4 frames, t 0.5 gives index 2, and t 1 gives 4, which the clamp brings back to 3. A
    // null frame leaves the sprite as it was.
    const auto due = static_cast<std::size_t>(Clamp01(t) * static_cast<float>(frames.size()));
    if (const SpritePtr& frame = frames[std::min(due, frames.size() - 1)]) renderer.sprite = frame;
}

void Bubble::SyncVisualBaseline() {
    if (spriteRenderer) baseVisualColor = spriteRenderer->color;
    baseVisualScale = GetNode().LocalScale();
}

void Bubble::StopDropVisual() {
    dropVisualRoutine.Stop();
    if (spriteRenderer) spriteRenderer->color = baseVisualColor;
    GetNode().SetLocalScale(baseVisualScale);
}

std::span<const SpritePtr> Bubble::TryGetPopFrames() const {
    if (IsBlank(colorKey)) return {};
    // The first set whose key matches wins. The span only views that set's frames, so it must not
    // outlive them.
    for (const BubblePopFramesEntry& entry : popFrameSets) {
        if (EqualsIgnoreCase(entry.colorKey, colorKey)) return entry.frames;
    }
    return {};
}

void Bubble::HideOverlays() {
    if (iceOverlay) iceOverlay->SetActive(false);
    if (crackOverlay) crackOverlay->SetActive(false);
}

void Bubble::ShowIceOverlay() {
    // A child that already has this name is reused, so no second overlay is painted.
    if (!iceOverlay) iceOverlay = GetNode().FindChild(PaintedIceName);
    if (!iceOverlay) {
        if (!cachedIceSprite) cachedIceSprite = PaintIceSprite(spriteRenderer ? spriteRenderer->sprite : nullptr);
        iceOverlay = GetNode().AddChild(PaintedIceName);
        auto& frost = iceOverlay->Add<SpriteRenderer>();
        frost.sprite = cachedIceSprite;
        if (spriteRenderer) frost.SetSortingLayer(spriteRenderer->SortingLayer());
        frost.SetSortingOrder(spriteRenderer ? spriteRenderer->SortingOrder() + 1 : 1);
    }
    iceOverlay->SetActive(true);
}

void Bubble::ShowCracks() {
    if (iceOverlay) iceOverlay->SetActive(false);
    if (!crackOverlay) return;
    crackOverlay->SetActive(true);
    if (auto* cracks = crackOverlay->Get<SpriteRenderer>()) Run(AnimateCracks(cracks));
}

Routine Bubble::AnimateCracks(Ref<SpriteRenderer> cracks) {
    const auto spread = [this, cracks](float t) {
        if (cracks) ShowFrame(*cracks, crackFrames, t);
    };
    co_await TweenFromZero(crackAnimDuration, spread);
    spread(1);
}

Routine Bubble::AnimateDrop() {
    if (!spriteRenderer) co_return;
    SyncVisualBaseline();
    if (dropVisualFadeDelay > 0) co_await Wait(dropVisualFadeDelay);

    const auto recede = [this](float t) {
        // Once isFalling is cleared, a step touches neither scale nor colour, so it cannot undo a
        // restored baseline.
        if (!isFalling) return false;
        const float k = Ease::OutQuad(t);
        GetNode().SetLocalScale(baseVisualScale * Lerp(1.0f, dropVisualScaleMultiplier, k));
        spriteRenderer->color = baseVisualColor.WithAlpha(Lerp(baseVisualColor.a, dropVisualMinAlpha, k));
        return true;
    };
    co_await TweenFromZero(std::max(dropVisualFadeDuration, ShortestDropFade), recede);
}

Routine Bubble::AnimateLanding() {
    if (auto* audio = AudioManager::Instance()) audio->PlayPop(LandingPitch);
    // Land stops the fade without restoring the baseline, so this may be a scale from partway
    // through it.
    const Vec2 rest = GetNode().LocalScale();
    for (const Squash& squash : LandingSquashes) co_await ScaleTo(rest * squash.scale, squash.seconds, squash.curve);

    const auto fade = [this](float t) { spriteRenderer->color.a = 1 - t; };
    if (spriteRenderer) co_await Tween(LandingFadeTime, fade);
    GetNode().Destroy();
}

Routine Bubble::ScaleTo(Vec2 to, float seconds, Curve curve) {
    // Read when ScaleTo is called, as this is no coroutine itself. The landing loop awaits each
    // resize before asking for the next, so each starts where the last ended.
    const Vec2 from = GetNode().LocalScale();
    const auto resize = [this, from, to, curve](float t) { GetNode().SetLocalScale(Lerp(from, to, curve(t))); };
    return Tween(seconds, resize);
}

} // namespace Velloran::Fizzlark
