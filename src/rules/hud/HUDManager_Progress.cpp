/*
 * Keeps the score bar's fill in step with the bubbles cleared, then runs the bonus that tops it up
 * after a win. ApplyGameplayProgress settles the starting count, updates the cleared count and
 * raises targetFillAmount, while AdvanceFill eases displayedFillAmount after it. Play alone
 * reaches at most the second star's step; the rest of the bar is left to AnimateWinBonusFill.
 * While that routine has winBonusActive set, cleared bubbles still count but no longer move the
 * target.
 */
#include <optional>

#include "board/grid/GridManager.h"
#include "board/launcher/Shooter.h"
#include "board/level/LevelData.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Stage.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/graphics/Camera.h"
#include "rules/hud/HUDManager.h"
#include "rules/referee/GameManager.h"

namespace Velloran::Fizzlark {
namespace {

constexpr float EarliestFirstStep = 0.15f;
constexpr float LatestFirstStep = 0.7f;
constexpr float NarrowestStepGap = 0.1f;
constexpr float LatestSecondStep = 0.95f;
/// The fill only ever nears its target; this close it jumps there, so that a star on the target lights.
constexpr float FillSnapDistance = 0.001f;

// The bonus takes a step for each move left, within these.
constexpr int FewestBonusSteps = 6;
constexpr int MostBonusSteps = 36;
constexpr float ShortestBonusStep = 0.025f;
constexpr int BonusBurstPoints = 40;
/// In world units.
constexpr float BonusBurstSpread = 0.6f;
/// About where a launcher would stand, in shares of the screen.
constexpr Vec2 BonusOriginWithoutLauncher{0.5f, 0.22f};

int CountBubbles(const LevelData& level) {
    int count = 0;
    for (const RowData& row : level.layout) {
        // A cell whose code does not parse against the level's palette adds nothing.
        for (const std::string& cell : row.cells) count += ParseCellCode(cell, level.palette) ? 1 : 0;
    }
    return count;
}

/// Nothing without a grid.
std::optional<int> BubblesInGrid() {
    GridManager* grid = GridManager::Instance();
    if (!grid) return std::nullopt;
    return static_cast<int>(grid->GetAllBubblesNonAlloc().size());
}

int BonusSteps(int starsEarned) {
    if (starsEarned <= 1) return 1;
    const GameManager* referee = GameManager::Instance();
    // With 3 shots left the bonus takes 6 steps, with 20 it takes 20, and with 50 it takes 36.
    // Without a referee the count is 0, which gives 6.
    return std::clamp(referee ? referee->ShotsRemaining() : 0, FewestBonusSteps, MostBonusSteps);
}

Vec2 BonusOrigin() {
    const Shooter* shooter = Stage::Find<Shooter>();
    if (shooter && shooter->shootPoint) return shooter->shootPoint->Position();
    const Camera* camera = Camera::Main();
    return camera ? camera->ViewportToWorld(BonusOriginWithoutLauncher) : Vec2{0, 0};
}

} // namespace

void HUDManager::RecomputeNormalizedStarSteps() {
    const float first = std::clamp(firstStarStep, EarliestFirstStep, LatestFirstStep);
    // The first step is at most 0.7, so the lower bound here is at most 0.8 and stays under 0.95,
    // as std::clamp needs. A firstStarStep of 0.9 with a secondStarStep of 0.5 gives 0.7, 0.8 and
    // 1.
    normalizedStarSteps = {first, std::clamp(secondStarStep, first + NarrowestStepGap, LatestSecondStep), 1};
}

void HUDManager::TryInitializeBubbleProgressFromLevelLayout() {
    // A count that is already set wins over the layout, so this can be called again without
    // resetting progress.
    if (!deriveInitialBubbleCountFromLevelLayout || initialBubbleCount > 0) return;
    const std::optional<LevelData> level = ReadLevel(std::max(SelectedLevel(), 1));
    const int count = level ? CountBubbles(*level) : 0;
    if (count > 0) initialBubbleCount = count;
}

void HUDManager::TryInitializeBubbleProgress(int justCleared) {
    const std::optional<int> inGrid = BubblesInGrid();
    if (!inGrid) return;
    if (initialBubbleCount > 0) {
        // Shots that stuck can outnumber what has been cleared.
        initialBubbleCount = std::max(initialBubbleCount, *inGrid);
    } else if (const int everSeen = *inGrid + std::max(justCleared, 0) + clearedBubbleCount; everSeen > 0) {
        // clearedBubbleCount does not hold justCleared yet, so nothing is counted twice: 35 in the
        // grid, 3 just cleared and 2 before them give 40.
        initialBubbleCount = everSeen;
    }
}

void HUDManager::ApplyGameplayProgress(int clearedNow) {
    // The starting count comes first, because ClearedCountAfter measures against it.
    TryInitializeBubbleProgress(clearedNow);
    clearedBubbleCount = ClearedCountAfter(std::max(clearedNow, 0));
    if (initialBubbleCount <= 0) {
        Log::Warning("[HUD] Score bar fill stuck: initialBubbleCount={}. GridManager exists={}", initialBubbleCount,
                     BoolText(GridManager::Instance() != nullptr));
        return;
    }
    if (winBonusActive) return;
    const float share = Clamp01(static_cast<float>(clearedBubbleCount) / static_cast<float>(initialBubbleCount));
    // With 20 of 40 cleared and a second step of 0.6 the target is 0.3. The starting count can
    // grow during play and shrink the share, so the larger target is kept and the bar does not
    // slide back.
    targetFillAmount = std::max(targetFillAmount, share * normalizedStarSteps[1]);
}

int HUDManager::ClearedCountAfter(int clearedNow) const {
    const int tallied = clearedBubbleCount + clearedNow;
    if (initialBubbleCount <= 0) return tallied;
    const std::optional<int> inGrid = BubblesInGrid();
    // Without a grid the tally is capped at the starting count, but does not drop below what was
    // already counted.
    if (!inGrid) return std::max(clearedBubbleCount, std::min(tallied, initialBubbleCount));

    // A group has left the grid by the time it is reported, so the grid knows best, unless it shows no progress at all.
    const int gone = initialBubbleCount - *inGrid;
    // With 40 at the start and 28 in the grid, 12 are gone, whatever the tally says. If shots that
    // stuck bring the grid back to 30, the count stays at 12.
    return gone > 0 ? std::max(clearedBubbleCount, gone) : tallied;
}

void HUDManager::AdvanceFill() {
    // The weight is held to 1, or a long frame would carry the fill past its target: a speed of 5
    // over half a second would give 2.5.
    displayedFillAmount = Lerp(displayedFillAmount, targetFillAmount, Clamp01(barFillSpeed * Time::Delta()));
    if (std::abs(targetFillAmount - displayedFillAmount) < FillSnapDistance) displayedFillAmount = targetFillAmount;
}

Routine HUDManager::AnimateWinBonusFill(int starsEarned) {
    winBonusActive = true;
    // Starts from the larger of the two, so the bonus does not pull back a target that the
    // displayed fill has yet to reach.
    const float from = std::max(displayedFillAmount, targetFillAmount);
    const float to = normalizedStarSteps[starsEarned >= 3 ? 2 : 1];
    const int steps = BonusSteps(starsEarned);
    // The floor on the delay can make the bonus outlast winBonusDuration: 0.6 seconds over 36
    // steps would be about 0.017 each, so 0.025 is used and the whole takes 0.9.
    const float delay = std::max(winBonusDuration / static_cast<float>(steps), ShortestBonusStep);
    const Vec2 origin = BonusOrigin();

    float sinceBurst = 0;
    for (int step = 1; step <= steps; ++step) {
        // The target moves in jumps and AdvanceFill smooths them. On the last step the weight is
        // exactly 1.
        targetFillAmount = Lerp(from, to, static_cast<float>(step) / static_cast<float>(steps));
        sinceBurst += delay;
        if (starsEarned >= 2 && sinceBurst >= winBonusSparkleInterval) {
            // Starting again from zero gives at most one burst a step, even when a step is longer
            // than the interval.
            sinceBurst = 0;
            SpawnScoreSparkles(origin + Random::InsideUnitSphere() * BonusBurstSpread, BonusBurstPoints);
        }
        co_await Wait(delay);
    }
    winBonusActive = false;
    targetFillAmount = to;
}

} // namespace Velloran::Fizzlark
