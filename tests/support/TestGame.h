#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "board/grid/Bubble.h"
#include "board/grid/GridManager.h"
#include "board/launcher/Shooter.h"
#include "board/level/LevelData.h"
#include "rules/referee/GameManager.h"
#include "scenes/gameplay/GameplayScene.h"
#include "support/TestApp.h"

namespace Velloran::Fizzlark {

class TestGame;

/// A board as text: a line for each row from the top, its cell codes apart by blanks.
using BoardRows = std::vector<std::string>;

/// In the form that `TestGame::Board` gives: single blanks, and no empty cells or rows at the end.
BoardRows Rows(const BoardRows& rows);

struct Device {
    Int2 screen{540, 960};
    SafeInsets insets;
};

namespace Screens {
inline constexpr Device Phone{};
inline constexpr Device NotchedPhone{{540, 1200}, {44, 20}};
inline constexpr Device Tablet{{768, 1024}};
inline constexpr Device All[] = {Phone, NotchedPhone, Tablet};
} // namespace Screens

struct LaunchOptions {
    Device device;
    bool render = false;
    GameplayOptions gameplay;
    /// Runs just before the launch: the place to fill the store, write assets or change the devices.
    std::function<void(TestGame&)> prepare;
    /// Otherwise the player has seen every hint, so that none gets in a test's way.
    bool newPlayer = false;
};

/// What a test's level holds besides its rows. A zero leaves the game its own default.
struct LevelOptions {
    int number = 1;
    int cols = 11;
    int visibleRows = 0;
    int moves = 0;
    int optimalMoves = 0;
    int coins = 0;
    std::vector<WinConditionData> goals;
    std::vector<std::string> palette;
    LaunchOptions launch;
};

/// The game as it ships, in the harness.
class TestGame : public TestApp {
public:
    /// Not launched yet.
    TestGame();

    /// Launched on that scene and run until it has set itself up; "Gameplay" then shows the selected level.
    static TestGame Scene(std::string_view name, const LaunchOptions& options = {});
    /// Playing a level of these rows.
    static TestGame Level(const BoardRows& rows, const LevelOptions& options = {});

    /// Writes a level's file, in place of any shipped level of its number.
    void WriteLevel(const BoardRows& rows, const LevelOptions& options = {}) const;
    /// Loads the gameplay scene afresh on that level.
    void PlayLevel(int number);

    // ---- The level being played. These throw in a scene that has none.

    GridManager& Grid() const;
    GameManager& Referee() const;
    int Score() const { return Referee().CurrentScore(); }
    /// Null for an empty cell.
    Bubble* At(Cell cell) const { return Grid().BubbleAt(cell); }
    /// In the cell codes of level files; a rock is "ROCK", and ice that has cracked is "R_CRACKED".
    BoardRows Board() const;

    /// Spends a move on a bubble that arrives at `cell`, which must be free and touch the ceiling or a bubble. The
    /// grid snaps it and begins its turn; no time passes.
    Bubble& Shoot(std::string_view colorKey, Cell cell);
    /// Runs until nothing flies, pops, falls, wobbles or scrolls any more, and the last turn is over.
    void Settle();
    /// Whether nothing does so in this frame.
    bool IsStill() const;
    /// At any moment, a bubble may be swaying about its cell.
    enum class Moment { Settled, Any };
    /// What is wrong between the grid and its bubbles, a line each. Empty for a sound board.
    std::string GridFaults(Moment moment = Moment::Settled) const;

    // ---- The launcher, worked with real pointer events. Angles are degrees to the right of straight up.

    Shooter& Launcher() const;
    /// Has the launcher roll only these from now on, beginning with the two bubbles that it holds.
    void SetColors(std::vector<std::string> colorKeys) const { Launcher().SetAllowedColors(std::move(colorKeys)); }
    static Vec2 OnScreen(Vec2 worldPoint);
    /// A point in the world to aim at for that angle.
    Vec2 PointAlong(float degrees) const;
    bool IsReadyToFire() const;
    /// Waits until the launcher is ready, then presses and holds until the aim is steady.
    void AimAt(Vec2 worldPoint);
    void Aim(float degrees);
    /// Aims and releases; gives the shot, which has not moved yet.
    Ref<Bubble> FireAt(Vec2 worldPoint);
    Ref<Bubble> Fire(float degrees);

private:
    TestGame(std::string_view scene, const LaunchOptions& options);
};

} // namespace Velloran::Fizzlark
