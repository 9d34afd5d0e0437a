/*
 * Keeps the running account of a level in play: reports from the launcher and the board arrive as
 * calls, change the moves, score, combo streak or win tracker, and go out again as events for the
 * screens. ApplyLevelSettings has to run before a win is possible, and OnStart connects the
 * tracker and the grid to the endings. Once gameOver is set, late reports of shots, pops and drops
 * are ignored, so a bubble still falling cannot change the final score.
 */
#include "rules/referee/GameManager.h"

#include "board/grid/GridManager.h"
#include "board/level/WinConditionTracker.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "services/analytics/CustomAnalyticsManager.h"
#include "services/audio/AudioManager.h"

namespace Velloran::Fizzlark {
namespace {

constexpr int MaxMultiplier = 5;

constexpr float RowHeightWithoutGrid = 0.36f;
/// The least that the full warning lies above the line, and its beginning above that, in rows.
constexpr float NarrowestDangerBand = 0.5f;

} // namespace

void GameManager::OnCreate() {
    if (ClaimInstance(Lifetime::Scene)) winTracker = &GetNode().GetOrAdd<WinConditionTracker>();
}

void GameManager::OnStart() {
    Time::SetScale(1);
    HideInScenePanels();
    currentLevel = SelectedLevel();
    if (auto* analytics = CustomAnalyticsManager::Instance()) analytics->TrackLevelStarted(currentLevel);
    winTracker->OnAllConditionsMet.Attach(*this, &GameManager::OnAllWinConditionsMet);
    if (auto* grid = GridManager::Instance()) grid->TurnResolved.Attach(*this, &GameManager::OnTurnResolved);
}

// Marks the level as set up even when no record is given, in which case the tracker gets the win
// conditions of a default LevelData. A move limit of zero or less in the record leaves maxShots
// alone. Both events are raised at the end so that screens show the new limit before the first
// shot.
void GameManager::ApplyLevelSettings(std::optional<LevelData> data) {
    isSetUp = true;
    currentLevelData = std::move(data);
    if (currentLevelData && currentLevelData->maxMoves > 0) maxShots = currentLevelData->maxMoves;
    winTracker->Initialize(currentLevelData.value_or(LevelData()).winConditions);
    OnShotsChanged.Raise(ShotsRemaining());
    OnScoreChanged.Raise(currentScore);
}

void GameManager::OnBubbleFired() {
    if (gameOver) return;
    if (auto* audio = AudioManager::Instance()) audio->PlayShoot();
    ++shotsUsed;
    Log::Info("<color=white>[GameManager] OnBubbleFired — shotsUsed={}, remaining={}</color>", shotsUsed,
              ShotsRemaining());
    OnShotsChanged.Raise(ShotsRemaining());
}

void GameManager::OnBubblesMatched(int count, Vec2 centerWorld) {
    if (gameOver) return;
    // The streak is counted up before it is used, so the first match scores single and raises no
    // combo. Four bubbles popped on the third matching turn in a row give 4 * 3 * 10 = 120 points;
    // from the fifth turn on the multiplier stays at 5.
    const int multiplier = std::min(++consecutiveMatchTurns, MaxMultiplier);
    AddScore(count, multiplier * PointsPerPop);
    OnBubblesPopped.Raise(count, centerWorld);
    if (multiplier > 1) OnCombo.Raise(multiplier);
}

void GameManager::OnBubblesMatchedDetailed(std::span<const BubbleType> types, std::span<const std::string> colorKeys) {
    if (gameOver) return;
    for (std::size_t i = 0; i < types.size(); ++i) {
        winTracker->ReportSingleBubblePopped(types[i], i < colorKeys.size() ? colorKeys[i] : std::string());
    }
}

void GameManager::OnIceCracked() {
    winTracker->ReportIceCracked();
}

void GameManager::OnBubblesUnsupportedDropped(int count, Vec2 centerWorld) {
    if (gameOver) return;
    if (auto* audio = AudioManager::Instance()) audio->PlayDrop();
    AddScore(count, PointsPerDrop);
    OnBubblesDropped.Raise(count, centerWorld);
}

void GameManager::OnBubblesDroppedDetailed(std::span<const BubbleType> types) {
    if (gameOver) return;
    const auto rocks = static_cast<int>(std::ranges::count(types, BubbleType::Wood));
    if (rocks > 0) winTracker->ReportRockDropped(rocks);
}

void GameManager::AddScore(int bubbles, int pointsEach) {
    currentScore = SaturatingAdd(currentScore, bubbles * pointsEach);
    OnScoreChanged.Raise(currentScore);
}

void GameManager::CheckDangerLine(float lowestBubbleY) {
    if (gameOver || !dangerLine) return;
    const GridManager* grid = GridManager::Instance();
    const float rowHeight = grid ? RowHeight(grid->bubbleSize) : RowHeightWithoutGrid;
    const float critical = rowHeight * std::max(criticalRowsAboveDanger, NarrowestDangerBand);
    // The warning height is kept at least half a row above the critical one, so the division below
    // never has zero under it. With the default settings and no grid, critical is 0.36 and warning
    // 1.44; a clearance of 0.9 gives (1.44 - 0.9) / 1.08 = 0.5.
    const float warning = rowHeight * std::max(warningRowsAboveDanger, criticalRowsAboveDanger + NarrowestDangerBand);

    const float clearance = lowestBubbleY - dangerLine->Position().y;
    if (clearance <= critical) {
        SetDangerIntensity(1);
    } else {
        SetDangerIntensity(clearance >= warning ? 0 : (warning - clearance) / (warning - critical));
    }
    if (clearance <= 0) TriggerLose(true);
}

void GameManager::SetDangerIntensity(float value) {
    const float intensity = Clamp01(value);
    // Drops changes too small to matter, so a report with the same lowest bubble raises no event.
    if (Approximately(intensity, dangerIntensity)) return;
    dangerIntensity = intensity;
    OnDangerChanged.Raise(intensity);
}

} // namespace Velloran::Fizzlark
