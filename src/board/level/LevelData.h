#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/grid/BubbleType.h"

namespace Velloran::Fizzlark {

struct GridData {
    int rows = 0;
    /// Of an even row; an odd row has one fewer.
    int cols = 0;
    bool staggered = false;
};

struct RowData {
    /// Cell codes, by column.
    std::vector<std::string> cells;
};

struct ShooterData {
    std::string current;
    std::string next;
};

struct WinConditionData {
    /// "clearall", "popcolor", "popice" or "droprocks", in any case.
    std::string type;
    /// The colour of a "popcolor" goal.
    std::string key;
    int count = 0;
};

/// A level as its file describes it. Nothing is range-checked here: each user of a field has its own fallback.
struct LevelData {
    int id = 0;
    std::string name;
    std::string background;
    GridData grid;
    /// From the top row down.
    std::vector<RowData> layout;
    /// Colours for the launcher besides those on the board.
    std::vector<std::string> palette;
    int baseCoinsReward = 0;
    int gemRewardFor3Stars = 1;
    int maxMoves = 0;
    int optimalMoves = 0;
    int visibleRows = 0;
    std::string difficulty;
    std::vector<int> starThresholds;
    std::string tip;
    ShooterData shooter;
    /// An entry written as null is absent.
    std::vector<std::optional<WinConditionData>> winConditions;
};

/// The level to play next, as stored: 1 until one has been chosen.
int SelectedLevel();
void SelectLevel(int levelId);

/// "Levels/level_007" for 7.
std::string LevelAssetPath(int levelId);
/// Nothing when the level's asset is missing, is not a JSON object or holds more than the game can play.
std::optional<LevelData> ReadLevel(int levelId);

struct CellContent {
    std::string colorKey;
    BubbleType type = BubbleType::Normal;

    bool operator==(const CellContent&) const = default;
};

/// The bubble that a code such as "R", "B_ICE" or "ROCK" stands for; nothing for an empty cell.
std::optional<CellContent> ParseCellCode(std::string_view code, const std::vector<std::string>& palette);

/// The colours of the board's bubbles other than rocks, then those of the palette: upper-cased, each once.
std::vector<std::string> LauncherColors(const LevelData& level);

} // namespace Velloran::Fizzlark
