/*
 * Builds levels out of text, launches the game on them, and reads the board back in the same text
 * form. A launch first fills the assets and the store, then starts the app and steps it until the
 * scene has set itself up. From there `Shoot` attaches a bubble directly to the grid without
 * passing time, `Settle` runs frames until the board rests, and `Board` and `GridFaults` read the
 * result.
 */
#include "support/TestGame.h"

#include <iterator>
#include <sstream>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "board/level/GridScrollManager.h"
#include "board/level/LevelLoader.h"
#include "engine/physics/Body.h"
#include "scenes/Game.h"
#include "shell/menus/SceneNames.h"
#include "shell/tutorial/Hints.h"
#include "shell/tutorial/TutorialSequenceManager.h"

namespace Velloran::Fizzlark {
namespace {

using Codes = std::vector<std::string>;

/// The scene starts in the first, and the level is loaded in the second.
constexpr int SetUpFrames = 2;
/// Longer than any pause within a turn, and than the launcher takes to reload.
constexpr double QuietTime = 0.5;
constexpr float OnCellTolerance = 1e-4f;

// Any run of blanks parts two codes, and a blank row gives an empty list.
Codes Split(const std::string& row) {
    std::istringstream words(row);
    return {std::istream_iterator<std::string>(words), {}};
}

std::string Quoted(const std::string& text) {
    return '"' + text + '"';
}

template <class Item, class Write>
std::string JsonList(const std::vector<Item>& items, Write write) {
    std::vector<std::string> texts;
    for (const Item& item : items) texts.push_back(write(item));
    return fmt::format("[{}]", fmt::join(texts, ", "));
}

std::string RowJson(const std::string& row) {
    return fmt::format(R"({{"cells": {}}})", JsonList(Split(row), Quoted));
}

std::string GoalJson(const WinConditionData& goal) {
    return fmt::format(R"({{"type": "{}", "key": "{}", "count": {}}})", goal.type, goal.key, goal.count);
}

// Ice of colour R reads "R_ICE" until it can match and "R_CRACKED" from then on. Wood drops its
// colour.
std::string CodeOf(const Bubble& bubble) {
    switch (bubble.bubbleType) {
        case BubbleType::Ice: return bubble.colorKey + (bubble.CanMatch() ? "_CRACKED" : "_ICE");
        case BubbleType::Wood: return "ROCK";
        case BubbleType::Dust: return bubble.colorKey + "_DUST";
        case BubbleType::Soap: return bubble.colorKey + "_SOAP";
        default: return bubble.colorKey;
    }
}

float OffCell(const GridManager& grid, const Bubble& bubble) {
    return Distance(bubble.GetNode().Position(), grid.CellToWorld(bubble.GetCell()));
}

template <class T>
T& Required(T* found, std::string_view what) {
    if (!found) throw std::logic_error(fmt::format("the scene has no {}", what));
    return *found;
}

// Writes to `Prefs`, so before the launch it has to run inside `EditStore`.
void MarkHintsSeen() {
    using Tutorial = TutorialSequenceManager;
    Tutorial::SetCurrentStep(Tutorial::TutorialStep::Completed);
    for (const int level : {Hints::FirstIceLevel, Hints::FirstRockLevel}) Prefs::SetInt(Tutorial::ShownKey(level), 1);
}

} // namespace

// Empty rows in the middle stay, since a row's index is its place on the board. {"R  -  B -", "-
// -", "G", "-"} becomes {"R - B", "", "G"}.
BoardRows Rows(const BoardRows& rows) {
    BoardRows tidy;
    for (const std::string& row : rows) {
        Codes codes = Split(row);
        while (!codes.empty() && codes.back() == "-") codes.pop_back();
        tidy.push_back(fmt::format("{}", fmt::join(codes, " ")));
    }
    while (!tidy.empty() && tidy.back().empty()) tidy.pop_back();
    return tidy;
}

TestGame::TestGame() {
    game = DefineGame();
}

TestGame::TestGame(std::string_view scene, const LaunchOptions& options) : TestGame() {
    // Has to come before `Launch`, which hands the definition to the app. `DefineGame` must list
    // this scene, as the search result is used directly.
    std::ranges::find(game.scenes, SceneNames::Gameplay, &Template::name)->build = GameplayScene(options.gameplay);
    settings.scene = scene;
    settings.screenSize = options.device.screen;
    settings.safeInsets = options.device.insets;
    if (options.render) EnableRendering();
    if (!options.newPlayer) EditStore(MarkHintsSeen);
    // Runs after the settings and hints are in place, so it can override them.
    if (options.prepare) options.prepare(*this);
    Launch();
    Step(SetUpFrames);
}

TestGame TestGame::Scene(std::string_view name, const LaunchOptions& options) {
    // The braces construct the result in the caller's storage, which is needed because the
    // `TempFolder` members make the class neither copyable nor movable.
    return {name, options};
}

TestGame TestGame::Level(const BoardRows& rows, const LevelOptions& options) {
    LaunchOptions launch = options.launch;
    // Capturing by reference works because `Scene` runs this before it returns. The caller's own
    // `prepare` is reached through `options`, as `launch.prepare` is now this lambda itself, and
    // it runs last so that it can replace the level or the selection.
    launch.prepare = [&](TestGame& self) {
        self.WriteLevel(rows, options);
        self.EditStore([&] { SelectLevel(options.number); });
        if (options.launch.prepare) options.launch.prepare(self);
    };
    return Scene("Gameplay", launch);
}

void TestGame::WriteLevel(const BoardRows& rows, const LevelOptions& options) const {
    WriteAsset(LevelAssetPath(options.number) + ".json",
               fmt::format(R"({{"grid": {{"rows": {}, "cols": {}}}, "layout": {}, "palette": {}, "winConditions": {},
                               "visibleRows": {}, "maxMoves": {}, "optimalMoves": {}, "baseCoinsReward": {}}})",
                           rows.size(), options.cols, JsonList(rows, RowJson), JsonList(options.palette, Quoted),
                           JsonList(options.goals, GoalJson), options.visibleRows, options.moves, options.optimalMoves,
                           options.coins));
}

void TestGame::PlayLevel(int number) {
    SelectLevel(number);
    Stage::LoadScene("Gameplay");
    // One frame for the requested load, then those in which the new scene sets itself up.
    Step(1 + SetUpFrames);
}

GridManager& TestGame::Grid() const {
    return Required(GridManager::Instance(), "grid");
}

GameManager& TestGame::Referee() const {
    return Required(GameManager::Instance(), "referee");
}

BoardRows TestGame::Board() const {
    std::vector<Codes> cells;
    for (const Bubble* bubble : Grid().GetAllBubbles()) {
        const auto row = static_cast<std::size_t>(bubble->row);
        const auto col = static_cast<std::size_t>(bubble->col);
        // The table grows to fit each bubble, whatever order they come in, and gaps become "-". A
        // lone "R" in row 2, column 1 gives {"", "", "- R"}, with nothing to trim at the end.
        if (row >= cells.size()) cells.resize(row + 1);
        if (col >= cells[row].size()) cells[row].resize(col + 1, "-");
        cells[row][col] = CodeOf(*bubble);
    }
    BoardRows rows;
    for (const Codes& codes : cells) rows.push_back(fmt::format("{}", fmt::join(codes, " ")));
    return rows;
}

Bubble& TestGame::Shoot(std::string_view colorKey, Cell cell) {
    GridManager& grid = Grid();
    const Template& prefab = Required(Stage::Find<LevelLoader>(), "level loader").bubblePrefab;
    Node& node = Stage::Root().Instantiate(prefab, grid.CellToWorld(cell));
    node.SetLocalScale(grid.BubbleScale());
    Bubble& shot = *node.Get<Bubble>();
    shot.AssignColorByKey(std::string(colorKey));
    shot.row = cell.row;
    shot.col = cell.col;

    // Below the top row a shot needs a neighbour to attach to; in row 0 the ceiling will do.
    const auto neighbors = grid.GetNeighborsPublic(shot);
    if (At(cell) || (cell.row > 0 && neighbors.empty()))
        throw std::logic_error(fmt::format("no shot can stick at column {} of row {}", cell.col, cell.row));

    // The referee hears of the shot before the grid attaches it, because attaching begins the
    // turn.
    Referee().OnBubbleFired();
    if (cell.row == 0) {
        grid.AttachToCeiling(shot);
    } else {
        grid.AttachToNeighbor(shot, *neighbors.front());
    }
    // The attach calls take no cell as an argument, so this confirms that the shot stayed in the
    // one asked for.
    EXPECT_EQ(shot.GetCell(), cell) << "the shot took another cell";
    return shot;
}

void TestGame::Settle() {
    double quiet = 0;
    const auto settled = [&] {
        // Any movement starts the count again, so the board must rest unbroken for more than
        // `QuietTime`, about 30 frames. A short pause within a turn is thus not taken for its end.
        quiet = IsStill() ? quiet + FrameTime : 0;
        return quiet > QuietTime;
    };
    EXPECT_TRUE(RunUntil(settled)) << "the board does not come to rest\n" << GridFaults();
}

bool TestGame::IsStill() const {
    const auto* scroller = Stage::Find<GridScrollManager>();
    if (scroller && scroller->IsScrolling()) return false;
    return std::ranges::none_of(Stage::FindAll<Bubble>(), [this](const Bubble* bubble) {
        // An attached bubble counts as moving while it is off its cell. A loose one that merely
        // waits does not hold things up.
        if (bubble->isAttached) return OffCell(Grid(), *bubble) > OnCellTolerance;
        return bubble->isFalling || bubble->IsPopping() || bubble->GetNode().Get<Body>()->Type() == BodyType::Dynamic;
    });
}

// Checks both ways: bubbles in the map must be attached and agree with their cells, and bubbles on
// the stage that claim to be on the board must be in the map. It goes on after a fault, so one
// call can report several.
std::string TestGame::GridFaults(Moment moment) const {
    GridManager& grid = Grid();
    std::string faults;
    const auto check = [&faults](bool holds, const Bubble& bubble, std::string_view fault) {
        if (!holds) faults += fmt::format("{} at ({}, {}) {}\n", CodeOf(bubble), bubble.col, bubble.row, fault);
    };

    const auto mapped = grid.GetAllBubbles();
    const float scale = grid.BubbleScale();
    for (const Bubble* bubble : mapped) {
        const Node& node = bubble->GetNode();
        check(bubble->isAttached && !bubble->isFalling && !bubble->IsPopping(), *bubble,
              "is in the map but not attached");
        check(grid.gridRoot == node.Parent(), *bubble, "is not under the grid's root");
        check(grid.BubbleAt(bubble->GetCell()) == bubble, *bubble, "is in the map under another cell");
        // Position and size are left out mid-turn, when a bubble may rightly be away from its
        // cell.
        if (moment == Moment::Any) continue;
        check(OffCell(grid, *bubble) <= OnCellTolerance, *bubble, "is off its cell");
        check(Distance(node.LocalScale(), {scale, scale}) <= OnCellTolerance, *bubble, "has the wrong size");
    }
    for (const Bubble* bubble : Stage::FindAll<Bubble>()) {
        const bool inMap = std::ranges::find(mapped, bubble) != mapped.end();
        check(inMap || !bubble->IsOnBoard(), *bubble, "is attached but not in the map");
    }
    return faults;
}

} // namespace Velloran::Fizzlark
