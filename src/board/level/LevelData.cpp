/*
 * A level's JSON asset becomes a plain record here, and its cell codes become bubble contents.
 * ReadLevel fills the record first and then measures it, refusing a level that breaks a limit as
 * if it were absent. The size check counts cells with the same parser that callers use on the
 * layout, so both agree on what is a bubble. The selected level's number is kept in the
 * preferences, apart from the record.
 */
#include "board/level/LevelData.h"

#include <unordered_set>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/storage/Prefs.h"

namespace Velloran::Fizzlark {
namespace {

constexpr std::string_view SelectedLevelKey = "SelectedLevel";
constexpr std::string_view EmptyCell = "-";
constexpr std::string_view DefaultRockColor = "R";

// Far beyond any level that is fun to play, and short of one that stalls the game.
constexpr int MaxBubbles = 2500;
constexpr std::size_t MaxGoals = 100;
constexpr std::size_t MaxColorKeyLength = 100;

RowData ReadRow(const Json& row) {
    return {row["cells"].Texts()};
}

std::optional<WinConditionData> ReadGoal(const Json& goal) {
    // A null entry keeps its place in the list as an empty optional, and whoever reads the goals
    // has to test for it.
    if (goal.IsNull()) return std::nullopt;
    return WinConditionData{goal["type"].Text(), goal["key"].Text(), goal["count"].Int()};
}

LevelData ReadRecord(const Json& json) {
    LevelData level;
    level.id = json["id"].Int();
    level.name = json["name"].Text();
    level.background = json["background"].Text();
    level.grid = {json["grid"]["rows"].Int(), json["grid"]["cols"].Int(), json["grid"]["staggered"].Bool()};
    level.layout = json["layout"].List(ReadRow);
    level.palette = json["palette"].Texts();
    level.baseCoinsReward = json["baseCoinsReward"].Int();
    // The field's own initial value serves as the fallback, so a file that leaves the reward out
    // gives 1 and not 0.
    level.gemRewardFor3Stars = json["gemRewardFor3Stars"].Int(level.gemRewardFor3Stars);
    level.maxMoves = json["maxMoves"].Int();
    level.optimalMoves = json["optimalMoves"].Int();
    level.visibleRows = json["visibleRows"].Int();
    level.difficulty = json["difficulty"].Text();
    level.starThresholds = json["starThresholds"].List([](const Json& score) { return score.Int(); });
    level.tip = json["tip"].Text();
    level.shooter = {json["shooter"]["current"].Text(), json["shooter"]["next"].Text()};
    level.winConditions = json["winConditions"].List(ReadGoal);
    return level;
}

std::string_view FirstPart(std::string_view code) {
    // Without an underscore, find returns npos and substr yields the whole code.
    return code.substr(0, code.find('_'));
}

bool IsRockWord(std::string_view word) {
    return word == "WOOD" || word == "ROCK";
}

// The word is compared in upper case, and an unknown one gives a normal bubble instead of an
// error.
BubbleType TypeOfModifier(std::string_view modifier) {
    const std::string word = ToUpper(modifier);
    if (word == "ICE") return BubbleType::Ice;
    if (IsRockWord(word)) return BubbleType::Wood;
    if (word == "DUST") return BubbleType::Dust;
    if (word == "SOAP") return BubbleType::Soap;
    return BubbleType::Normal;
}

/// Which limit the level breaks; empty when it keeps them all.
std::string Excess(const LevelData& level) {
    if (level.winConditions.size() > MaxGoals) return fmt::format("more than {} goals", MaxGoals);
    // Every bare rock takes a copy of the palette's first key.
    if (!level.palette.empty() && level.palette.front().size() > MaxColorKeyLength)
        return fmt::format("a colour key of more than {} bytes", MaxColorKeyLength);

    int bubbles = 0;
    for (const RowData& row : level.layout) {
        for (const std::string& code : row.cells) {
            // Empty cells are not counted, so a large but sparse layout can pass.
            if (ParseCellCode(code, level.palette)) ++bubbles;
        }
    }
    return bubbles > MaxBubbles ? fmt::format("more than {} bubbles", MaxBubbles) : "";
}

} // namespace

int SelectedLevel() {
    return Prefs::GetInt(SelectedLevelKey, 1);
}

void SelectLevel(int levelId) {
    Prefs::SetInt(SelectedLevelKey, levelId);
}

std::string LevelAssetPath(int levelId) {
    // Three digits is the least width, not a limit: 7 gives level_007 and 1000 gives level_1000.
    return fmt::format("Levels/level_{:03}", levelId);
}

std::optional<LevelData> ReadLevel(int levelId) {
    const std::string path = LevelAssetPath(levelId);
    const auto json = Json::LoadObject(path);
    if (!json) return std::nullopt;

    LevelData level = ReadRecord(*json);
    if (const std::string excess = Excess(level); !excess.empty()) {
        Log::Error("'{}' is too large: {}", path, excess);
        return std::nullopt;
    }
    return level;
}

std::optional<CellContent> ParseCellCode(std::string_view code, const std::vector<std::string>& palette) {
    if (code == EmptyCell) return std::nullopt;
    code = Trim(code);

    CellContent content{std::string(FirstPart(code))};
    if (Contains(code, "_")) {
        // For "B_ICE" the key is "B", so the modifier starts at index 2. It ends at the next
        // underscore, and whatever follows is ignored.
        content.type = TypeOfModifier(FirstPart(code.substr(content.colorKey.size() + 1)));
    } else if (IsRockWord(code)) {
        // A bare rock has no colour in its code, so it takes the palette's first key, or "R" when
        // the palette is empty. "B_ROCK" goes through the branch above and keeps "B".
        content = {palette.empty() ? std::string(DefaultRockColor) : palette.front(), BubbleType::Wood};
    }
    // A code such as "_ICE" has a modifier but no colour, and counts as an empty cell.
    if (IsBlank(content.colorKey)) return std::nullopt;
    return content;
}

std::vector<std::string> LauncherColors(const LevelData& level) {
    std::vector<std::string> colors;
    std::unordered_set<std::string> seen;
    const auto add = [&](std::string_view key) {
        // The set is there to reject repeats; the vector keeps the order in which keys were first
        // met.
        if (!IsBlank(key) && seen.emplace(key).second) colors.emplace_back(key);
    };

    for (const RowData& row : level.layout) {
        for (const std::string& cell : row.cells) {
            const std::string code = ToUpper(Trim(cell));
            // The rock words are looked for anywhere in the code, so "B_WOOD" adds no colour
            // either: a rock's key alone does not put that colour in the launcher.
            if (cell != EmptyCell && !Contains(code, "WOOD") && !Contains(code, "ROCK")) add(FirstPart(code));
        }
    }
    // The palette follows the board. Cells "b_ice" and "R" with the palette "r", "G" give B, R, G.
    for (const std::string& key : level.palette) add(ToUpper(Trim(key)));
    return colors;
}

} // namespace Velloran::Fizzlark
