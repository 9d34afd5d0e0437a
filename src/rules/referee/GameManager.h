#pragma once

#include <optional>
#include <span>
#include <string>

#include "board/grid/BubbleType.h"
#include "board/level/LevelData.h"
#include "engine/core/SingleInstance.h"

namespace Velloran::Fizzlark {

class WinConditionTracker;

/// The referee of one level: it counts the moves, keeps the score, watches the danger line and ends the level. The
/// board and the launcher report to it, and the screens follow its events.
class GameManager : public SingleInstance<GameManager> {
public:
    /// What either offer to go on is worth.
    static constexpr int ExtraMoves = 5;
    /// For each bubble; a combo multiplies the first.
    static constexpr int PointsPerPop = 10;
    static constexpr int PointsPerDrop = 20;
    static constexpr int FullStars = 3;

    /// The move limit, unless the level sets its own.
    int maxShots = 30;
    /// Decides the third star of a level that names no `optimalMoves`.
    float threeStarMovesLeftPercent = 0.25f;

    /// Its height is the line; without it there is no danger.
    Ref<Node> dangerLine;
    /// Where the warning begins, and where it is at its fullest.
    float warningRowsAboveDanger = 4;
    float criticalRowsAboveDanger = 1;

    /// Shown only in a scene without a `GamePanelManager`.
    Ref<Node> winPanel;
    Ref<Node> losePanel;
    /// The offer of more moves, or a template to make it from. With neither, running out of moves loses at once.
    Ref<Node> outOfMovesPanel;
    Template outOfMovesPanelPrefab;

    std::optional<LevelData> currentLevelData;

    /// The moves left.
    Event<int> OnShotsChanged;
    Event<int> OnScoreChanged;
    /// How many, and their middle in the world.
    Event<int, Vec2> OnBubblesPopped;
    Event<int, Vec2> OnBubblesDropped;
    /// The multiplier, from the second matching turn in a row.
    Event<int> OnCombo;
    /// The stars. At most once a level, with the rewards already stored.
    Event<int> OnWin;
    Event<> OnLose;
    /// From 0 to 1.
    Event<float> OnDangerChanged;

    WinConditionTracker& WinTracker() const { return *winTracker; }
    int ShotsRemaining() const { return maxShots - shotsUsed; }
    bool IsGameOver() const { return gameOver; }
    int CurrentScore() const { return currentScore; }
    int CurrentLevel() const { return currentLevel; }
    float DangerIntensity() const { return dangerIntensity; }
    /// The coins and the drops together.
    int CoinsEarnedThisLevel() const { return coinsEarnedThisLevel; }

    /// Without a record the goal is to clear the board.
    void ApplyLevelSettings(std::optional<LevelData> data);

    // ---- Reports from the launcher and the board

    void OnBubbleFired();
    void OnBubblesMatched(int count, Vec2 centerWorld);
    void OnBubblesMatchedDetailed(std::span<const BubbleType> types, std::span<const std::string> colorKeys);
    void OnIceCracked();
    void OnBubblesUnsupportedDropped(int count, Vec2 centerWorld);
    void OnBubblesDroppedDetailed(std::span<const BubbleType> types);
    void OnTurnNoMatch() { consecutiveMatchTurns = 0; }
    /// The check for a win at the end of every turn, whether or not the board is empty.
    void OnGridCleared();
    void CheckDangerLine(float lowestBubbleY);

    // ---- Ending the level, and going on

    /// Does nothing once the level has ended.
    void TriggerLose(bool causedByDanger);
    /// Takes back a loss, but never a win.
    void GrantExtraMoves(int extra);
    /// At once and for free; whoever charges a life for it does so first.
    void RestartLevel();
    /// To the level map, for a life.
    void QuitLevel();
    void HideInScenePanels();

private:
    static constexpr float WIN_SCAN_INTERVAL = 0.25f;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override { ScanForWin(); }

    void AddScore(int bubbles, int pointsEach);
    void SetDangerIntensity(float value);

    /// A level that failed to load has an empty board too, and that is no win.
    bool CanBeWon() const { return isSetUp && !gameOver; }
    void OnAllWinConditionsMet();
    void ScanForWin();
    void TriggerWin();
    int CalculateStars() const;
    void StoreRewards(int stars);
    void OnTurnResolved();
    void CreateOutOfMovesPanel();
    void EndLevel(float danger);
    static void ShowInScenePanel(const Ref<Node>& panel);

    /// On the referee's own node.
    WinConditionTracker* winTracker = nullptr;
    int shotsUsed = 0;
    bool isSetUp = false;
    bool gameOver = false;
    bool won = false;
    int currentLevel = 0;
    int currentScore = 0;
    int consecutiveMatchTurns = 0;
    float dangerIntensity = 0;
    int coinsEarnedThisLevel = 0;
    float winScanTimer = 0;
};

} // namespace Velloran::Fizzlark
