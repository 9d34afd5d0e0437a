/*
 * Animates bubbles that pop, waves that pass through the board, and words of praise that rise and
 * fade. Callers hand in a bubble, a point or a count, and timed routines carry the motion over
 * later frames. A bubble or label can be destroyed while a routine waits, so the animation steps
 * test their Ref before they touch it. Pops, waves and words share the Swell curve, which starts
 * and ends at zero and so brings a size back to where it began. FitWord works from the same rise
 * and scale curves as AnimateComboText, and the two must change together.
 */
#include "board/grid/BoardTags.h"
#include "board/grid/Bubble.h"
#include "board/grid/GridManager.h"
#include "board/level/BoundaryFitter.h"
#include "engine/core/Random.h"
#include "engine/core/Stage.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/graphics/WorldText.h"
#include "services/audio/AudioManager.h"

namespace Velloran::Fizzlark {
namespace {

/// Within this share of a bubble from the impact there is only the shot itself.
constexpr float ImpactDeadZone = 0.3f;
constexpr Vec2 SplashLift{0, 0.5f};
constexpr float StartWaveSpeedFactor = 2;

struct Praise {
    int leastPopped;
    std::array<std::string_view, 3> words;
};

// Sorted from the highest threshold down, because SpawnComboText takes the first row that the
// count reaches: 8 popped bubbles skip the row for 10 and take the one for 7. Below 5 no row fits
// and no word appears.
constexpr Praise Praises[] = {
    {10, {"Unbelievable!", "Smashed it!", "Incredible!"}},
    {7, {"Excellent!", "Awesome!", "Popped it!"}},
    {5, {"Great!", "Nice!", "Good!"}},
};
constexpr TextStyle ComboStyle{
    .size = 3,
    .bold = true,
    .outlineWidth = 0.25f,
    .gradient = TextGradient{Colors::White, Colors::White, {1, 0.7f, 0, 1}, {1, 0.4f, 0, 1}},
};
constexpr int ComboSortingOrder = 32000;
constexpr Vec2 ComboOffset{0, 0.5f};
constexpr Vec2 ComboRise{0, 2.5f};
constexpr float ComboSwell = 0.3f;
constexpr float ComboTime = 1.2f;

/// From 0 up to 1 half way, and back.
float Swell(float t) {
    // Rounding can leave sin(Pi) a hair below zero, and the clamp keeps that from reaching a
    // scale.
    return Clamp01(std::sin(Pi * t));
}

Routine PlaySpritePopAnimation(Ref<Bubble> bubble, float seconds) {
    // Scale and colour are read once, before the tween. Each step multiplies these starting
    // values, so nothing compounds from frame to frame.
    const Vec2 scale = bubble->GetNode().LocalScale();
    const Color color = bubble->GetSpriteRenderer()->color;
    const auto burst = [=](float t) {
        if (!bubble) return false;
        SpriteRenderer& renderer = *bubble->GetSpriteRenderer();
        ShowFrame(renderer, bubble->TryGetPopFrames(), t);
        bubble->GetNode().SetLocalScale(scale * Lerp(1.0f, bubble->PopScaleBoost(), Swell(t)));
        const float fadeStart = bubble->PopFadeStartNormalized();
        // Full opacity until fadeStart, then a straight fade to nothing at t = 1. With fadeStart
        // 0.6, t = 0.8 gives 0.2 / 0.4, half faded. A fadeStart of 1 takes the zero branch up to
        // the end and never divides by zero.
        const float faded = t > fadeStart ? (t - fadeStart) / (1 - fadeStart) : 0;
        renderer.color = color.WithAlpha(color.a * (1 - faded));
        return true;
    };
    return TweenFromZero(seconds, burst);
}

/// For a colour that has no pop frames.
Routine PlayLegacyPopAnimation(Ref<Bubble> bubble, float seconds) {
    const Vec2 scale = bubble->GetNode().LocalScale();
    const Color color = bubble->GetSpriteRenderer()->color;
    const auto shrink = [=](float t) {
        if (!bubble) return false;
        bubble->GetNode().SetLocalScale(scale * (1 - t));
        bubble->GetSpriteRenderer()->color = color.WithAlpha(color.a * (1 - t));
        return true;
    };
    return TweenFromZero(seconds, shrink);
}

float ComboScale(float t) {
    return 1 + ComboSwell * Swell(t);
}

/// Where the words may go: between the side walls, and under the ceiling, which is the top bar's lower edge.
struct WordRoom {
    float left = 0;
    float right = 0;
    float top = 0;
};

// Gives nothing when a wall, the fitter or the ceiling is missing; the word then keeps its place
// and size.
std::optional<WordRoom> FindWordRoom() {
    const auto* fitter = Stage::Find<BoundaryFitter>();
    const Node* ceiling = Stage::FindTagged(BoardTags::Ceiling);
    if (!fitter || !fitter->leftWall || !fitter->rightWall || !ceiling) return std::nullopt;
    return WordRoom{fitter->leftWall->Position().x, fitter->rightWall->Position().x, ceiling->Position().y};
}

struct WordFit {
    Vec2 start;
    float scale = 1;
};

/// Keeps a word whole in the room all the way up: it starts lower or further in when its rise would take it out, and
/// is made smaller when even its widest moment is wider than the room. `letters` is where its letters lie around
/// `start` at its first size.
WordFit FitWord(Vec2 start, Rect letters, const WordRoom& room) {
    constexpr int Samples = 48;
    constexpr float Widest = 1 + ComboSwell;
    // Measured at the widest moment, 1.3 times the resting size: letters 8 wide in a room of 5.2
    // give 5.2 / 10.4, so scale 0.5. A word that already fits is not enlarged.
    WordFit fit{start, std::min(1.0f, (room.right - room.left) / (letters.size.x * Widest))};

    const float reach = fit.scale * Widest;
    // The letters' edges are offsets from the start, so each limit is a wall moved in by the
    // widened offset. A word shrunk to fill the room has both limits at the same spot.
    fit.start.x = std::clamp(start.x, room.left - letters.min.x * reach, room.right - letters.Max().x * reach);
    float highest = std::numeric_limits<float>::lowest();
    // The swell peaks half way but the rise peaks at the end, so the highest point of their sum is
    // searched for in samples. For letters reaching 0.5 up at scale 1, the top is at 1.25 + 0.65 =
    // 1.9 half way and at 2.5 + 0.5 = 3 at the end.
    for (int i = 0; i <= Samples; ++i) {
        const float t = static_cast<float>(i) / Samples;
        highest = std::max(highest, ComboRise.y * Ease::SmoothStep(t) + letters.Max().y * fit.scale * ComboScale(t));
    }
    fit.start.y = std::min(start.y, room.top - highest);
    return fit;
}

Routine AnimateComboText(Ref<WorldText> label, float size) {
    const Vec2 start = label->GetNode().Position();
    const auto rise = [=](float t) {
        if (!label) return false;
        label->GetNode().SetPosition(start + ComboRise * Ease::SmoothStep(t));
        label->GetNode().SetLocalScale(size * ComboScale(t));
        // The cube keeps the word readable for most of its rise: half way the alpha is still
        // 0.875.
        label->SetAlpha(1 - t * t * t);
        return true;
    };
    co_await Tween(ComboTime, rise);
    if (label) label->GetNode().Destroy();
}

} // namespace

Routine GridManager::PopAndDestroyBubble(Ref<Bubble> bubble, float pitch) {
    if (!bubble) co_return;
    // The bubble leaves the board before the first wait, and a wave that is still moving it stops
    // at its own Holds check instead of fighting the pop over position and scale.
    TakeOffBoard(*bubble);
    bubble->PrepareForPop();
    if (auto* audio = AudioManager::Instance()) audio->PlayPop(pitch);
    if (bubble->GetSpriteRenderer()) {
        const auto animation = bubble->TryGetPopFrames().empty() ? PlayLegacyPopAnimation : PlaySpritePopAnimation;
        co_await animation(bubble, popDuration);
    }
    // Tested again, since the bubble may have gone during the animation. One without a renderer
    // comes here at once.
    if (bubble) bubble->GetNode().Destroy();
}

void GridManager::PlayImpactWaveEffect(Vec2 impactWorldPos) {
    for (Bubble* bubble : GetAllBubblesNonAlloc()) {
        const Vec2 away = bubble->GetNode().Position() - impactWorldPos;
        const float distance = Length(away);
        // The lower bound also keeps a bubble at the very point of impact, which has no direction
        // away from it, out of the wave.
        if (distance < ImpactDeadZone * bubbleSize || distance > waveMaxRadius) continue;
        // Strength falls in whole steps, one per bubble size: 2.4 bubbles away gives waveDecay
        // squared.
        const float strength = std::pow(waveDecay, std::floor(distance / bubbleSize));
        // Farther bubbles start later. The lift tilts the outward push upward but, at half its
        // length, can't cancel it: a bubble straight below still gets (0, -0.5), which normalizes
        // to straight down.
        Run(WaveSplashBubble(bubble, distance / waveSpeed, strength, Normalized(Normalized(away) + SplashLift)));
    }
}

void GridManager::PlayStartWaveEffect() {
    const std::vector<Bubble*>& bubbles = GetAllBubblesNonAlloc();
    float topY = std::numeric_limits<float>::lowest();
    for (const Bubble* bubble : bubbles) topY = std::max(topY, bubble->GetNode().Position().y);
    for (Bubble* bubble : bubbles) {
        // The top row has depth 0, so it moves first and at full strength. Three rows down the
        // strength is waveDecay cubed. On an empty board neither loop runs, and the starting topY
        // is never used.
        const float depth = topY - bubble->GetNode().Position().y;
        const float strength = std::pow(waveDecay, depth / RowHeight(bubbleSize));
        Run(WaveSplashBubble(bubble, depth / (StartWaveSpeedFactor * waveSpeed), strength, {0, -1}));
    }
}

// Measured from the cell, never from where the bubble happens to be: another wave may be moving it too.
Routine GridManager::WaveSplashBubble(Ref<Bubble> bubble, float delay, float strength, Vec2 splashDir) {
    if (delay > 0) co_await Wait(delay);
    const Vec2 reach = splashDir * (waveSplashHeight * strength);
    // Clamped so that the scale stays between 1 and waveScalePulse even if the strength exceeds 1;
    // the reach above is not clamped.
    const float peak = Lerp(1.0f, waveScalePulse, Clamp01(strength));
    const auto splash = [this, bubble, reach, peak](float t) {
        // Checked at every step, since the bubble can pop or leave the grid during the delay or
        // the splash, and its position and scale are then no longer the wave's to set.
        if (!bubble || bubble->IsPopping() || !grid.Holds(*bubble)) return false;
        // The last step uses exactly zero, which puts the bubble back on its cell at its normal
        // scale.
        const float swell = t < 1 ? Swell(t) : 0;
        bubble->GetNode().SetLocalPosition(CellToLocal(bubble->GetCell(), bubbleSize) + reach * swell);
        bubble->GetNode().SetLocalScale(BubbleScale() * Lerp(1.0f, peak, swell));
        return true;
    };
    co_await Tween(waveDuration, splash);
}

void GridManager::SpawnComboText(Vec2 position, int count) {
    const auto* praise = std::ranges::find_if(Praises, [count](const Praise& p) { return count >= p.leastPopped; });
    if (praise == std::end(Praises)) return;
    const int choice = Random::Int(0, static_cast<int>(praise->words.size()));

    Node& word = Stage::Root().AddChild("ComboText");
    word.SetPosition(position + ComboOffset);
    auto& label = word.Add<WorldText>();
    label.SetText(praise->words[static_cast<std::size_t>(choice)]);
    label.SetStyle(ComboStyle);
    label.SetSortingLayer("Foreground");
    label.SetSortingOrder(ComboSortingOrder);
    float size = 1;
    if (const std::optional<WordRoom> room = FindWordRoom()) {
        // Measured after text and style are set, as both shape the bounds, and before the
        // animation first scales the node.
        const Rect letters = label.Bounds();
        // FitWord wants the letters relative to the start, so the node's position is taken off the
        // bounds.
        const WordFit fit = FitWord(word.Position(), {letters.min - word.Position(), letters.size}, *room);
        word.SetPosition(fit.start);
        size = fit.scale;
    }
    Run(AnimateComboText(label, size));
}

} // namespace Velloran::Fizzlark
