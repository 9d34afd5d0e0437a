/*
 * Turns the medians of three sets of figures into the rows of one Markdown table. Each row is
 * judged in one of three ways: against a plain limit, as a multiple of a yardstick, or as a
 * percentage of one. The yardsticks come from the floor program, except for growth, where the
 * game's own cost with the fewest bubbles serves. Figures are looked up by the names they were
 * reported under, and a name without samples throws, which leaves the table cut short.
 */
#include "Table.h"

#include <fmt/core.h>

namespace Velloran::Benchmarks {
namespace {

struct Unit {
    const char* name;
    int decimals;

    // The inner braces take the number of decimals: 16.667 as `FrameMs` becomes "16.7 ms". Only
    // the text is rounded.
    std::string Of(double value) const { return fmt::format("{:.{}f}{}", value, decimals, name); }
};

constexpr Unit Count{"", 0};
constexpr Unit Ms{" ms", 0};
constexpr Unit FrameMs{" ms", 1};
constexpr Unit FineMs{" ms", 3};
constexpr Unit Mb{" MB", 0};
constexpr Unit Times{" ×", 2};
constexpr Unit Percent{" %", 1};

/// What a figure is held against, and the most that it may be of that.
struct Yardstick {
    double value;
    Unit unit;
    double limit;
};

void PrintRow(std::string_view what, std::string_view measured, std::string_view against, std::string_view limit,
              bool met) {
    fmt::print("| {} | {} | {} | {} | {} |\n", what, measured, against, limit, met ? "met" : "**missed**");
}

// The verdict goes by the exact value. A scene change of 66.9 ms prints as 67 ms, just as its
// limit of 66.67 does, and is still missed.
void PlainRow(std::string_view what, double value, Unit unit, double limit) {
    PrintRow(what, unit.Of(value), "", unit.Of(limit), value <= limit);
}

// With 300 ms against a yardstick of 200 ms the ratio is 1.5, shown as "1.50 × 200 ms"; a limit of
// 2 is met.
void RatioRow(std::string_view what, double value, const Yardstick& stick) {
    const double ratio = value / stick.value;
    PrintRow(what, stick.unit.Of(value), Times.Of(ratio) + ' ' + stick.unit.Of(stick.value),
             fmt::format("{} ×", stick.limit), ratio <= stick.limit);
}

void ShareRow(std::string_view what, double value, const Yardstick& stick) {
    const double share = 100 * value / stick.value;
    PrintRow(what, FineMs.Of(value), Percent.Of(share) + " of " + stick.unit.Of(stick.value),
             fmt::format("{} %", stick.limit), share < stick.limit);
}

void PrintScenes(const Figures& floor, const Figures& game) {
    RatioRow("First frame of the main menu", game.Median("first_frame"), {floor.Median("first_frame"), Ms, 2});

    const Yardstick frame{floor.Median("frame"), FrameMs, 1.5};
    RatioRow("Processor time a frame: main menu", game.Median("menu_frame"), frame);
    RatioRow("Processor time a frame: map, dragged", game.Median("map_frame"), frame);
    RatioRow("Processor time a frame: level, aiming", game.Median("level_frame"), frame);

    const Yardstick memory{floor.Median("memory"), Mb, 1.6};
    RatioRow("Peak memory after the three scenes", game.Median("memory"), memory);
    RatioRow("Peak memory after all ten backgrounds", game.Median("memory_at_end"), memory);

    PlainRow("Most draw calls in a frame: level", game.Median("level_calls"), Count, 20);
    PlainRow("Most draw calls in a frame: map", game.Median("map_calls"), Count, 30);
}

void PrintSceneChanges(const Figures& game) {
    // Four frames at 60 a second, about 66.7 ms.
    constexpr double FourFrames = 4 * 1000.0 / 60;
    PlainRow("Scene change: menu to map, the first time", game.Median("first_map"), Ms, FourFrames);
    PlainRow("Scene change: map to level, the first time", game.Median("first_level"), Ms, FourFrames);
    PlainRow("Scene change: level to map", game.Median("level_to_map"), Ms, FourFrames);
    PlainRow("Scene change: map to level", game.Median("map_to_level"), Ms, FourFrames);
    PlainRow("Scene change: level to menu", game.Median("level_to_menu"), Ms, FourFrames);
}

void PrintGrowth(std::string_view what, const Figures& ownWork, std::string_view benchmark) {
    constexpr int Fewest = 150;
    // Builds names like "Aim/600", so the counts asked for here must be among the arguments that
    // the benchmark is registered with.
    const auto costAt = [&](int bubbles) { return ownWork.Median(fmt::format("{}/{}", benchmark, bubbles)); };
    // The limit is the growth in bubbles itself, so cost may rise in proportion but no faster. If
    // 150 bubbles take 0.02 ms, 600 may take 0.08 ms and 2400 may take 0.32 ms.
    for (const int times : {4, 16}) {
        RatioRow(fmt::format("Growth from {} to {} bubbles: {}", Fewest, times * Fewest, what), costAt(times * Fewest),
                 {costAt(Fewest), FineMs, static_cast<double>(times)});
    }
}

void PrintOwnWork(const Figures& floor, const Figures& ownWork) {
    const double frame = floor.Median("frame");
    ShareRow("Own work a frame, aiming at 150 bubbles", ownWork.Median("Aim/150"), {frame, FrameMs, 2});
    // The counter covers a whole sweep of the aim, not one frame, so even a median of 1 misses
    // this limit.
    PlainRow("Heap allocations while aiming", ownWork.Median("Aim/150/allocations"), Count, 0);
    // The number of bubbles in the title is measured too: those on the board at the start less
    // those left at the end.
    ShareRow(
        fmt::format("Own work in the worst frame of a {}-bubble pop and drop", ownWork.Median("PopAndDrop/150/gone")),
        ownWork.Median("PopAndDrop/150"), {frame, FrameMs, 15});
    PrintGrowth("aiming", ownWork, "Aim");
    PrintGrowth("worst frame as nine tenths pop or fall", ownWork, "Collapse");
    PlainRow(fmt::format("Worst frame while a {:.0f} MB foreign store has no room to be copied",
                         ownWork.Median("SavingFails/megabytes")),
             ownWork.Median("SavingFails/"), FineMs, 50);
}

} // namespace

void PrintTable(const Figures& floor, const Figures& game, const Figures& ownWork) {
    fmt::print("| what | measured | against its yardstick | limit | |\n|---|--:|--:|--:|---|\n");
    PrintScenes(floor, game);
    PrintSceneChanges(game);
    PrintOwnWork(floor, ownWork);
}

} // namespace Velloran::Benchmarks
