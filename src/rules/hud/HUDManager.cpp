/*
 * Binds the display to the referee and turns its reports into the moves counter, the score and the
 * bar's progress. OnStart prepares the bar and then reads the current values, while later changes
 * arrive as events. A score report leaves its gain in `pendingScoreDelta`, which the next report
 * of cleared bubbles takes for its sparkles. OnUpdate looks for a new referee, moves the fill, and
 * lights stars from the fill on show.
 */
#include "rules/hud/HUDManager.h"

#include "rules/referee/GameManager.h"
#include "services/audio/AudioManager.h"

namespace Velloran::Fizzlark {
namespace {

/// From this many moves down the counter warns.
constexpr int FewMoves = 5;
constexpr Color FewMovesColor{1, 0.2f, 0.2f, 1};
// The share of opacity lost at the middle of the pop, which leaves 0.4.
constexpr float FewMovesBlink = 0.6f;

constexpr float PopDuration = 0.4f;
/// The share of the pop that is spent growing.
constexpr float PopPeak = 0.3f;
constexpr float PopScale = 1.25f;
constexpr float FewMovesPopScale = 1.4f;

Color MovesColor(int remaining) {
    return remaining <= FewMoves ? FewMovesColor : Colors::White;
}

} // namespace

void HUDManager::OnEnable() {
    TryBindGameManager();
    GetNode().GetOrAdd<UiRect>().SizeChanged.Attach(*this, &HUDManager::LayOut);
}

void HUDManager::OnDisable() {
    UnbindGameManager();
    if (auto* rect = GetNode().Get<UiRect>()) rect->SizeChanged.Detach(*this);
}

// The order matters: the mask needs the bar's root from CacheCanvasReferences, and LayOut needs
// both the mask and the star steps.
void HUDManager::OnStart() {
    CacheCanvasReferences();
    EnsureScoreBarImageConfigured();
    SetupFillMask();
    RecomputeNormalizedStarSteps();
    TryInitializeBubbleProgressFromLevelLayout();
    LayOut();
    ApplyStarVisuals(true);

    TryBindGameManager();
    if (scoreText) scoreText->GetNode().SetActive(!hideNumericScoreText);
    // Binding tells only of later changes, so the present values are read here.
    if (boundGameManager) {
        UpdateMoves(boundGameManager->ShotsRemaining());
        UpdateScore(boundGameManager->CurrentScore());
    }
    ApplyFillDisplay(displayedFillAmount);
    TryInitializeBubbleProgress(0);
}

void HUDManager::OnUpdate() {
    TryBindGameManager();
    if (!scoreBarFill) return;
    // Tried again on each update until the bubbles have been counted.
    if (initialBubbleCount <= 0) TryInitializeBubbleProgress(0);
    AdvanceFill();
    ApplyFillDisplay(displayedFillAmount);
    // Goes by the fill on show, not its target, so a star lights as the visible bar reaches it.
    UpdateStarUnlocks(displayedFillAmount);
    UpdateUnlockedStarGlow();
}

void HUDManager::TryBindGameManager() {
    GameManager* referee = GameManager::Instance();
    // With no referee the old binding stays; with the same one, nothing is attached twice.
    if (!referee || boundGameManager == referee) return;
    UnbindGameManager();
    boundGameManager = referee;
    referee->OnShotsChanged.Attach(*this, &HUDManager::UpdateMoves);
    referee->OnScoreChanged.Attach(*this, &HUDManager::UpdateScore);
    referee->OnBubblesPopped.Attach(*this, &HUDManager::OnBubblesPopped);
    referee->OnBubblesDropped.Attach(*this, &HUDManager::OnBubblesDropped);
    referee->OnWin.Attach(*this, &HUDManager::OnWin);
}

void HUDManager::UnbindGameManager() {
    GameManager* referee = std::exchange(boundGameManager, nullptr).Get();
    if (!referee) return;
    referee->OnShotsChanged.Detach(*this);
    referee->OnScoreChanged.Detach(*this);
    referee->OnBubblesPopped.Detach(*this);
    referee->OnBubblesDropped.Detach(*this);
    referee->OnWin.Detach(*this);
}

void HUDManager::UpdateMoves(int remaining) {
    if (!movesText) return;
    const std::string text = std::to_string(remaining);
    // An unchanged number does not pop again.
    if (movesText->Text() == text) return;
    movesText->SetText(text);
    // Also replaces any alpha left by a blink that is cut short below.
    movesText->color = MovesColor(remaining);
    // Two pops at once would both write the label's scale.
    movesScaleRoutine.Stop();
    movesScaleRoutine = Run(AnimateMovesText(remaining));
}

Routine HUDManager::AnimateMovesText(int remaining) {
    movesText->GetNode().SetLocalRotation(0);
    const auto pop = [this, few = remaining <= FewMoves](float t) {
        if (!movesText) return;
        // Rises to 1 at 0.3 of the time and falls back to 0 at the end. At 0.15 the swell is half,
        // a scale of 1.125, or 1.2 when few moves are left.
        const float swell = t < PopPeak ? t / PopPeak : (1 - t) / (1 - PopPeak);
        movesText->GetNode().SetLocalScale(Lerp(1.0f, few ? FewMovesPopScale : PopScale, swell));
        if (few) movesText->SetAlpha(1 - FewMovesBlink * Clamp01(std::sin(Pi * t)));
    };
    co_await Tween(PopDuration, pop);
}

void HUDManager::UpdateScore(int score) {
    const int previous = std::exchange(lastScore, score);
    // The first report counts as no gain, whatever its value, and a falling score gives 0. Going
    // from 120 to 150 leaves 30.
    pendingScoreDelta = previous < 0 ? 0 : std::max(score - previous, 0);
    if (scoreText) scoreText->SetText(std::to_string(score));
    // Pulls the shown fill back if it has run ahead of its target.
    displayedFillAmount = std::min(displayedFillAmount, targetFillAmount);
}

void HUDManager::OnBubblesPopped(int count, Vec2 centerWorld) {
    OnBubblesCleared(count, centerWorld, count * GameManager::PointsPerPop);
}

void HUDManager::OnBubblesDropped(int count, Vec2 centerWorld) {
    OnBubblesCleared(count, centerWorld, count * GameManager::PointsPerDrop);
}

void HUDManager::OnBubblesCleared(int count, Vec2 centerWorld, int fallbackPoints) {
    ApplyGameplayProgress(count);
    // Taking the gain also clears it, so a second group cannot claim the same points. With no gain
    // waiting, the count times the points for each bubble stands in.
    const int points = std::exchange(pendingScoreDelta, 0);
    SpawnScoreSparkles(centerWorld, points > 0 ? points : fallbackPoints);
}

void HUDManager::OnWin(int starsEarned) {
    winBonusRoutine.Stop();
    winBonusRoutine = Run(AnimateWinBonusFill(starsEarned));
}

void HUDManager::ToggleMusicMute() {
    AudioManager* audio = AudioManager::Instance();
    if (!audio) return;
    // The music's state decides for both: with music on and effects muted, one press mutes both.
    const bool muted = !audio->BGMMuted();
    audio->SetBGMMuted(muted);
    audio->SetSFXMuted(muted);
    // Played after both settings have changed, so the new ones apply to it.
    audio->PlayButton();
}

} // namespace Velloran::Fizzlark
