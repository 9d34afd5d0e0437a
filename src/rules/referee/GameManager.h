#pragma once

#include <optional>
#include <span>
#include <string>

#include "board/grid/BubbleType.h"
#include "board/level/LevelData.h"
#include "engine/core/SingleInstance.h"

namespace Velloran::Fizzlark {

class WinConditionTracker;

/// The referee of one level: it counts the moves, keeps the score and watches the danger line. The board and the
/// launcher report to it, and the screens follow its events.
class GameManager : public SingleInstance<GameManager> {
public:
    /// The move limit, unless the level sets its own.
    int maxShots = 30;
    float threeStarMovesLeftPercent = 0.25f;

    /// Its height is the line; without it there is no danger.
    Ref<Node> dangerLine;
    /// Where the warning begins, and where it is at its fullest.
    float warningRowsAboveDanger = 4;
    float criticalRowsAboveDanger = 1;

    Ref<Node> winPanel;
    Ref<Node> losePanel;
    Ref<Node> outOfMovesPanel;

    std::optional<LevelData> currentLevelData;

    /// The moves left.
    Event<int> OnShotsChanged;
    Event<int> OnScoreChanged;
    /// How many, and their middle in the world.
    Event<int, Vec2> OnBubblesPopped;
    Event<int, Vec2> OnBubblesDropped;
    /// The multiplier, from the second matching turn in a row.
    Event<int> OnCombo;
    /// The stars.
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
    void CheckDangerLine(float lowestBubbleY);

private:
    void OnCreate() override;
    void OnStart() override;

    void AddScore(int bubbles, int pointsEach);
    void SetDangerIntensity(float value);

    /// On the referee's own node.
    WinConditionTracker* winTracker = nullptr;
    int shotsUsed = 0;
    bool gameOver = false;
    int currentLevel = 0;
    int currentScore = 0;
    int consecutiveMatchTurns = 0;
    float dangerIntensity = 0;
    int coinsEarnedThisLevel = 0;
};

} // namespace Velloran::Fizzlark
