#pragma once

#include <array>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace Velloran::Fizzlark {

class GameManager;

/// Shows a level's moves, its score and a bar with three stars. It only follows the referee and the grid.
///
/// Clearing the board fills the bar as far as the second star; the rest is the bonus of a three-star win.
class HUDManager : public Component {
public:
    static constexpr std::size_t StarCount = 3;

    Ref<Label> movesText;
    Ref<Label> scoreText;

    // ---- The bar. Lengths are canvas units.

    /// The fill's parent when unset. An image under it with "bg" in its name is a background.
    Ref<UiRect> scoreBarRoot;
    /// Without it the bar does nothing.
    Ref<Image> scoreBarFill;
    /// From left to right.
    std::vector<Ref<Image>> scoreStars;
    /// Shows the fill by clipping it, which keeps its round ends in shape.
    bool useMaskFill = true;
    /// Without mask fill, makes the fill a filled image.
    bool forceFilledBarImage = true;
    float barBgAlpha = 0.82f;
    float barFillAlpha = 0.88f;

    bool autoLayoutForDevice = true;
    bool useCompactLayoutPreset = true;
    /// A share of the canvas's width.
    float compactBarWidthPercent = 0.65f;
    float compactBarHeight = 36;
    float compactTopMargin = 40;
    float barWidthPercent = 0.76f;
    float barHeight = 36;
    float topMargin = 56;
    /// Takes the height from the shape of the art, up to `maxBarHeight`.
    bool preserveSpriteAspectRatio = true;
    float maxBarHeight = 50;
    bool useSafeAreaTopInset = true;
    /// The share of a notch's height by which the bar is lowered.
    float safeAreaTopInsetWeight = 0.28f;
    float safeAreaExtraTop = 1;

    // ---- The stars

    bool autoPositionStars = true;
    /// From the bar's pivot, which the layout puts on its top edge.
    float starsYOffset = 14;
    float starsScaleToBarHeight = 0.38f;
    Color starLockedColor{0.35f, 0.35f, 0.35f, 0.6f};
    Color starLitColor{1, 0.92f, 0.2f, 1};
    Color starGlowColor{1, 0.98f, 0.55f, 1};
    bool pulseUnlockedStars = true;
    /// Radians a second.
    float unlockedStarGlowSpeed = 2.3f;
    float unlockedStarGlowAmount = 0.75f;
    float unlockedStarScalePulse = 0.08f;

    // ---- Progress

    /// How fast the fill chases its target, in shares of the way a second.
    float barFillSpeed = 6;
    /// The fills at which the first two stars light.
    float firstStarStep = 0.36f;
    float secondStarStep = 0.76f;
    float winBonusDuration = 1;
    float winBonusSparkleInterval = 0.08f;
    /// Otherwise the grid is counted once it holds bubbles.
    bool deriveInitialBubbleCountFromLevelLayout = true;

    // ---- Sparkles

    /// An interface element.
    Template scoreSparklePrefab;
    int minSparklesPerBurst = 3;
    int maxSparklesPerBurst = 10;
    float sparkleTravelDuration = 1.2f;
    float sparkleArcHeight = 90;
    float sparkleScatter = 36;
    float sparkleScale = 2.6f;

    // ---- The score as a figure

    bool autoLayoutHudTexts = true;
    bool hideNumericScoreText = true;
    /// From the bar's pivot.
    Vec2 scoreTextOffsetFromBar{0, -58};

    /// Mutes or unmutes the music, and the effects with it.
    void ToggleMusicMute();

private:
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    void OnUpdate() override;

    // ---- The referee, moves and score: HUDManager.cpp

    void TryBindGameManager();
    void UnbindGameManager();
    void UpdateMoves(int remaining);
    Routine AnimateMovesText(int remaining);
    void UpdateScore(int score);
    void OnBubblesPopped(int count, Vec2 centerWorld);
    void OnBubblesDropped(int count, Vec2 centerWorld);
    void OnBubblesCleared(int count, Vec2 centerWorld, int fallbackPoints);
    void OnWin(int starsEarned);

    // ---- HUDManager_Progress.cpp

    void RecomputeNormalizedStarSteps();
    void TryInitializeBubbleProgressFromLevelLayout();
    void TryInitializeBubbleProgress(int justCleared);
    void ApplyGameplayProgress(int clearedNow);
    int ClearedCountAfter(int clearedNow) const;
    void AdvanceFill();
    Routine AnimateWinBonusFill(int starsEarned);

    // ---- HUDManager_Stars.cpp

    /// Null for a star that the scene left out.
    Image* Star(std::size_t index) const { return index < scoreStars.size() ? scoreStars[index].Get() : nullptr; }
    void ShowStar(std::size_t index, bool reached);
    void ApplyStarVisuals(bool instant);
    void UpdateStarUnlocks(float fillAmount);
    void UpdateUnlockedStarGlow() const;
    Routine PlayStarGlowBurst(Ref<Image> star);
    Routine PlayStarUnlockPulse(std::size_t index, Ref<UiRect> starRect);

    // ---- HUDManager_Sparkles.cpp

    void SpawnScoreSparkles(Vec2 worldPos, int points);
    Routine AnimateSparkleToBar(Vec2 worldPos);
    Vec2 WorldToCanvasLocal(Vec2 worldPos) const;
    Vec2 GetBarTargetCanvasLocalPosition() const;

    // ---- HUDManager_Layout.cpp

    void CacheCanvasReferences();
    std::vector<Image*> BarImages() const;
    std::vector<Image*> BarBackgrounds() const;
    void EnsureScoreBarImageConfigured() const;
    void SetupFillMask();
    void ConfigureFillInsideMask() const;
    bool IsFillMasked() const { return useMaskFill && fillMaskRect && scoreBarRoot; }
    void ApplyFillDisplay(float amount) const;
    void LayOut();
    void AutoLayoutScoreBar() const;
    float BarHeightFor(float width) const;
    float SafeAreaInset() const;
    float GetBarSpriteNativeAspectRatio() const;
    void SyncSlicedImagePPU(float renderedHeight) const;
    void LayoutStarsOnBar() const;
    void AutoLayoutHudTexts() const;

    Ref<GameManager> boundGameManager;
    /// Negative before the first report.
    int lastScore = -1;
    /// The points of the group that the referee is about to report.
    int pendingScoreDelta = 0;
    RoutineHandle movesScaleRoutine;

    /// Not counted yet while 0 or less.
    int initialBubbleCount = -1;
    int clearedBubbleCount = 0;
    float targetFillAmount = 0;
    float displayedFillAmount = 0;
    bool winBonusActive = false;
    RoutineHandle winBonusRoutine;

    std::array<float, StarCount> normalizedStarSteps{};
    std::array<bool, StarCount> starsUnlocked{};
    std::array<bool, StarCount> starPulseAnimating{};

    Ref<UiRect> hudCanvasRect;
    Ref<UiRect> fillMaskRect;
};

} // namespace Velloran::Fizzlark
