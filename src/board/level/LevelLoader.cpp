/*
 * A level is built in a fixed order, since later steps read what earlier ones set. The walls
 * decide the bubble size, the size and the ceiling decide how many rows fit, and the bubbles are
 * spawned before the scroll manager shifts the grid root. The shooter then gets its colours from
 * the same record. Scene components are looked up at each step and not kept between loads.
 */
#include "board/level/LevelLoader.h"

#include <fmt/format.h>

#include "board/grid/BoardTags.h"
#include "board/grid/Bubble.h"
#include "board/grid/GridManager.h"
#include "board/launcher/Shooter.h"
#include "board/level/BoundaryFitter.h"
#include "board/level/GridScrollManager.h"
#include "board/level/LevelData.h"
#include "engine/core/Log.h"
#include "engine/core/Stage.h"
#include "engine/physics/Collider.h"
#include "rules/referee/GameManager.h"
#include "shell/themes/LevelBackgroundController.h"

namespace Velloran::Fizzlark {
namespace {

constexpr int FirstLevel = 1;
/// Anything narrower means that the walls have not been fitted.
constexpr float MinPlayfieldWidth = 0.1f;
/// Kept free above the danger line, so that a level starts outside the warning.
constexpr int SpareRows = 5;
constexpr int MinVisibleRows = 3;

// The ceiling's lower face when it has a collider, or else its node's centre. Nothing means that
// no node carries the tag.
std::optional<float> CeilingInnerY() {
    const Node* ceiling = Stage::FindTagged(BoardTags::Ceiling);
    if (!ceiling) return std::nullopt;
    const auto* collider = ceiling->Get<Collider>();
    return collider ? collider->Bounds().min.y : ceiling->Position().y;
}

int FitVisibleRows(const LevelData& data) {
    const auto* grid = GridManager::Instance();
    const auto* referee = GameManager::Instance();
    const auto ceilingY = CeilingInnerY();
    // Without all of these the room cannot be measured, so the file's number is returned
    // unchecked.
    if (!grid || !referee || !referee->dangerLine || !ceilingY) return data.visibleRows;

    const float available = *ceilingY - referee->dangerLine->Position().y;
    const int maxFitting = FloorToInt(available / RowHeight(grid->bubbleSize));
    // Room for 15 rows gives 10, and room for 6 gives 3, as the floor wins over the spare rows.
    // The saturating sum keeps an extreme row count from overflowing.
    const int safe = std::max(SaturatingAdd(maxFitting, -SpareRows), MinVisibleRows);
    // A number from 1 up to the safe one is kept. With a safe count of 10, a written 0 or 14
    // becomes 10 in a level of 30 rows, and 8 in a level of 8, which then needs no scrolling.
    const bool asWritten = data.visibleRows >= 1 && data.visibleRows <= safe;
    const int rows = asWritten ? data.visibleRows : std::min(safe, data.grid.rows);
    Log::Info("[LevelLoader] Available height: {:.2f}, maxFitting: {}, safe: {}, dynamic: {}, totalRows: {}", available,
              maxFitting, safe, rows, data.grid.rows);
    return rows;
}

} // namespace

Routine LevelLoader::LoadSelectedLevel() {
    co_await NextFrame();
    // Stored or overridden numbers below 1 are raised to the first level.
    const int levelId = std::max(useLevelOverride ? overrideLevelId : SelectedLevel(), FirstLevel);
    LogVerbose(fmt::format("Loading level: {}", levelId));
    LoadLevel(levelId);
}

void LevelLoader::LoadLevel(int levelId) {
    std::optional<LevelData> data = ReadLevel(levelId);
    // The first level is not tried a second time when it was the one that failed.
    if (!data && levelId != FirstLevel) data = ReadLevel(FirstLevel);
    if (!data) {
        Log::Error("level_001 not found!");
        return;
    }

    auto* grid = GridManager::Instance();
    if (auto* background = Stage::Find<LevelBackgroundController>()) background->ApplyForLevel(*data);
    // This has to precede the alignment and the row count, as both follow a change of bubble size;
    // the row count divides by the height of a row.
    FitGridToWalls(data->grid.cols);
    if (alignTopRowToCeiling) AlignGridToCeiling();
    if (grid) grid->ConfigureGridBounds(data->grid);
    if (auto* referee = GameManager::Instance()) referee->ApplyLevelSettings(data);

    // Measured before the scroll manager moves the root, and handed to it below.
    const int visibleRows = FitVisibleRows(*data);
    SpawnFullGrid(*data);
    auto* scroller = Stage::Find<GridScrollManager>();
    if (scroller && grid && gridRoot) scroller->Initialize(*gridRoot, data->grid.rows, visibleRows, grid->bubbleSize);
    SetupShooter(*data);
    if (grid) grid->PlayStartWaveEffect();
}

void LevelLoader::FitGridToWalls(int cols) const {
    auto* walls = Stage::Find<BoundaryFitter>();
    // The walls are placed before the width and their positions are read; a stale width would give
    // the wrong bubble size.
    if (walls) walls->ApplyBounds();

    auto* grid = GridManager::Instance();
    const float width = BoundaryFitter::CurrentGameplayWidthWorld();
    // This also keeps a column count of 0 from reaching the division.
    if (!grid || cols < 1 || width <= MinPlayfieldWidth) return;
    // A width of 8 over 10 columns gives bubbles of 0.8.
    const float size = width / static_cast<float>(cols);
    grid->SetBubbleSize(size);
    LogVerbose(
        fmt::format("<color=cyan>Dynamic bubbleSize = {:.4f} (width {:.3f} / {} cols)</color>", size, width, cols));

    if (!walls || !walls->leftWall || !walls->rightWall || !grid->gridRoot) return;
    const float left = walls->leftWall->Position().x;
    // What the columns leave over is split between the two sides. With walls at -4 and 4 and 10
    // columns of 0.8 the margin is 0, and the root, which marks the centre of the first column,
    // lands at -3.6.
    const float margin = (walls->rightWall->Position().x - left - size * static_cast<float>(cols)) / 2;
    grid->gridRoot->SetPosition({left + margin + size / 2, grid->gridRoot->Position().y});
}

void LevelLoader::AlignGridToCeiling() const {
    auto* grid = GridManager::Instance();
    const auto ceilingY = CeilingInnerY();
    if (grid && ceilingY) grid->AlignGridRootToTop(*ceilingY, topRowSpawnInset);
}

void LevelLoader::SpawnFullGrid(const LevelData& data) const {
    auto* grid = GridManager::Instance();
    if (!grid || !bubblePrefab) return;
    for (std::size_t row = 0; row < data.layout.size(); ++row) {
        const std::vector<std::string>& cells = data.layout[row].cells;
        // Rows may differ in length, so each is walked to its own end and not to the grid's column
        // count.
        for (std::size_t col = 0; col < cells.size(); ++col) {
            const auto content = ParseCellCode(cells[col], data.palette);
            if (!content) continue;
            const Cell cell{static_cast<int>(col), static_cast<int>(row)};
            Bubble& bubble = grid->SpawnGridBubble(bubblePrefab, cell, content->colorKey);
            // Spawning takes just the colour key, so a special type is set afterwards.
            if (content->type != BubbleType::Normal) bubble.SetBubbleType(content->type);
        }
    }
}

void LevelLoader::SetupShooter(const LevelData& data) const {
    if (!shooter) {
        Log::Error("Shooter reference not assigned in LevelLoader");
        return;
    }
    // Taken from the whole layout, so colours in rows still hidden are allowed from the first
    // shot.
    const std::vector<std::string> colors = LauncherColors(data);
    Log::Info("[LevelLoader] SetupShooter: Allowed colors compiled from grid & palette: {}", fmt::join(colors, ", "));
    shooter->SetAllowedColors(colors);
}

void LevelLoader::LogVerbose(std::string_view message) const {
    if (verboseLogging) Log::Info("{}", message);
}

} // namespace Velloran::Fizzlark
