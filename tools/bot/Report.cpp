/*
 * Turns the results of many played games into tables and judges them against fixed targets. Small
 * counting helpers reduce a series of games to percentages and medians, and the four public
 * functions print one table row per level from them. The two that judge also collect a sentence
 * for each broken rule, print these to the error stream after the table and return whether there
 * were none. The order of a level's series matters, since they are picked by index.
 */
#include "bot/Report.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

namespace Velloran::Fizzlark {
namespace {

constexpr int LastLesson = 5;
constexpr int HardEvery = 10;
/// From the level after the lessons on, luck must win less often than this.
constexpr int LuckyPercent = 10;
// The share of the aimed-at wins that should earn three stars: with an aim of 92, that is 30.36 %
// of all games.
constexpr int ThreeStarPercent = 33;
/// No powerup may leave less of the opening board than this.
constexpr int PowerupLeastLeftPercent = 10;
/// In the order of `Screens::All`.
constexpr std::array<std::string_view, 3> ScreenNames{"9:16", "9:20", "3:4"};

/// Percentages of games won. Players are clumsier than the bot, so the aim is near the top of what is allowed.
struct WinTarget {
    int least;
    int aim;
    int most;
};

// The lessons are checked first, so level 1 is a lesson although it ends in 1. After them, 10 and
// 20 are hard, 11 and 21 are breathers, and 12 to 19 are ordinary.
WinTarget TargetOf(int number) {
    constexpr WinTarget Lesson{90, 99, 100};
    constexpr WinTarget Hard{30, 58, 70};
    constexpr WinTarget Breather{60, 97, 100};
    constexpr WinTarget Ordinary{60, 92, 100};
    if (number <= LastLesson) return Lesson;
    if (number % HardEvery == 0) return Hard;
    return number % HardEvery == 1 ? Breather : Ordinary;
}

template <class Test>
int Count(const Series& games, Test test) {
    return static_cast<int>(std::ranges::count_if(games, test));
}

int Percent(int part, int whole) {
    // An empty whole gives 0, so a level without wins can still be printed.
    return whole > 0 ? RoundToInt(100.0 * part / whole) : 0;
}

int Wins(const Series& games) {
    return Count(games, &PlayResult::IsWon);
}

int WinPercent(const Series& games) {
    return Percent(Wins(games), static_cast<int>(games.size()));
}

int ThreeStars(const Series& games) {
    return Count(games, [](const PlayResult& game) { return game.stars == GameManager::FullStars; });
}

int DangerLosses(const Series& games) {
    return Count(games, [](const PlayResult& game) { return game.ending == PlayResult::Ending::DangerLine; });
}

/// The value that so many percent of the wins stay within; 0 without a win.
int AmongWins(const Series& games, int PlayResult::*field, int percent = 50) {
    std::vector<int> values;
    for (const PlayResult& game : games) {
        if (game.IsWon()) values.push_back(game.*field);
    }
    if (values.empty()) return 0;
    std::ranges::sort(values);
    // The rank is rounded up: for 5 wins and 50 percent, (250 + 99) / 100 = 3 picks the third
    // smallest. Percent 0 gives rank 0, which the clamp raises to 1, the smallest value; 100 gives
    // the largest.
    const auto rank = (values.size() * static_cast<std::size_t>(percent) + 99) / 100;
    return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

/// The move limit within which the share of the games that are won comes nearest to `percent`.
int LimitFor(const Series& games, double percent) {
    // Wins that took more shots than the limit count as losses, and lost games stay in the total.
    const auto miss = [&](int limit) {
        const int wins = Count(games, [limit](const PlayResult& game) { return game.IsWon() && game.shots <= limit; });
        return std::abs(100.0 * wins / static_cast<double>(games.size()) - percent);
    };
    int best = 1;
    // No limit beyond the longest win is tried, as it would add no wins. Without a win the loop
    // does not run and the answer is 1, which also keeps `miss` from dividing by an empty series.
    for (int limit = 1, longest = AmongWins(games, &PlayResult::shots, 100); limit <= longest; ++limit) {
        // Only a strictly better limit replaces the last, so the lowest of equals stays. If 10
        // games have wins at 8, 10 and 12 shots and 20 percent is wanted, limits 10 and 11 both
        // fit and 10 is kept.
        if (miss(limit) < miss(best)) best = limit;
    }
    return best;
}

void PrintHeading(std::vector<std::string_view> columns) {
    columns.insert(columns.begin(), {"level", "name"});
    fmt::print("| {} |\n| {} |\n", fmt::join(columns, " | "),
               fmt::join(std::vector<std::string_view>(columns.size(), "---"), " | "));
}

void PrintRow(const LevelResults& results, const std::vector<int>& figures) {
    fmt::print("| {} | {} | {} |\n", results.number, results.level.name, fmt::join(figures, " | "));
}

void PrintTotals(const std::vector<LevelResults>& levels) {
    Series all;
    // Only the first series counts towards the totals, even where a level has others.
    for (const LevelResults& results : levels)
        all.insert(all.end(), results.series[0].begin(), results.series[0].end());
    fmt::print("\nWon {} of {} games, {} % of them with three stars; {} were lost at the danger line.\n", Wins(all),
               all.size(), Percent(ThreeStars(all), Wins(all)), DangerLosses(all));
}

} // namespace

void PrintSummary(const std::vector<LevelResults>& levels) {
    PrintHeading({"moves", "won %", "three stars %", "danger line", "median shots", "bubbles left"});
    for (const LevelResults& results : levels) {
        const Series& games = results.series[0];
        PrintRow(results, {results.level.maxMoves, WinPercent(games), Percent(ThreeStars(games), Wins(games)),
                           DangerLosses(games), AmongWins(games, &PlayResult::shots),
                           AmongWins(games, &PlayResult::bubblesLeft)});
    }
    PrintTotals(levels);
}

// The last two columns are proposals for the level's own settings, worked out from the shots that
// the wins took. They can't exceed the longest win in the series, so they depend on how many moves
// those games were allowed.
void PrintCalibration(const std::vector<LevelResults>& levels) {
    PrintHeading({"won %", "fewest shots", "median", "90 %", "bubbles left", "most left", "maxMoves", "optimalMoves"});
    for (const LevelResults& results : levels) {
        const Series& games = results.series[0];
        const auto shots = [&games](int percent) { return AmongWins(games, &PlayResult::shots, percent); };
        const auto left = [&games](int percent) { return AmongWins(games, &PlayResult::bubblesLeft, percent); };
        const int aim = TargetOf(results.number).aim;
        PrintRow(results, {WinPercent(games), shots(0), shots(50), shots(90), left(50), left(100), LimitFor(games, aim),
                           LimitFor(games, aim * ThreeStarPercent / 100.0)});
    }
}

// Needs four series per level: one for each screen in the order of `ScreenNames`, then the one of
// random play.
bool PrintVerification(const std::vector<LevelResults>& levels) {
    std::vector<std::string> misses;
    PrintHeading({"moves", "for three stars", "median shots", "won %", "three stars %", "at 9:20", "at 3:4", "random"});
    for (const LevelResults& results : levels) {
        const Series& games = results.series[0];
        const int won = WinPercent(games);
        const int tall = WinPercent(results.series[1]);
        const int wide = WinPercent(results.series[2]);
        const int lucky = WinPercent(results.series[3]);
        PrintRow(results, {results.level.maxMoves, results.level.optimalMoves, AmongWins(games, &PlayResult::shots),
                           won, Percent(ThreeStars(games), Wins(games)), tall, wide, lucky});

        const auto require = [&](bool holds, std::string_view miss) {
            if (!holds) misses.push_back(fmt::format("Level {} {}.\n", results.number, miss));
        };
        const WinTarget target = TargetOf(results.number);
        for (std::size_t screen = 0; screen < ScreenNames.size(); ++screen) {
            const int share = std::array{won, tall, wide}.at(screen);
            // Both bounds are themselves allowed: a hard level passes at 30 and at 70, and fails
            // at 29 and at 71.
            require(share >= target.least, fmt::format("is too hard at {}", ScreenNames.at(screen)));
            require(share <= target.most, fmt::format("is too easy at {}", ScreenNames.at(screen)));
        }
        // Here the bound itself fails: 10 percent is too much, 9 is not. The figure is already
        // rounded, so 9.4 passes and 9.6 does not.
        require(results.number <= LastLesson || lucky < LuckyPercent, "is won by luck");
        const auto startsSafe = [](const Series& series) { return Count(series, &PlayResult::startedInDanger) == 0; };
        // Covers all series, random play included; a single game that started in danger is enough
        // to fail.
        require(std::ranges::all_of(results.series, startsSafe), "starts with the danger warning on");
    }
    PrintTotals(levels);
    fmt::print(stderr, "{}", fmt::join(misses, ""));
    return misses.empty();
}

bool PrintPowerups(const std::vector<LevelResults>& levels) {
    std::vector<std::string> misses;
    PrintHeading({"uses tried", "least left %", "by", "at 9:20", "by", "at 3:4", "by"});
    for (const LevelResults& results : levels) {
        std::vector<std::string> figures;
        std::size_t tried = 0;
        for (std::size_t screen = 0; screen < results.powerups.size(); ++screen) {
            const Trials& trials = results.powerups[screen];
            tried += trials.size();
            const auto describe = [&](const PowerupTrial& trial) {
                return fmt::format("{} on ({}, {}) at {}", PowerupName(trial.type), trial.target.col, trial.target.row,
                                   ScreenNames.at(screen));
            };
            // `false` sorts before `true`, so a use that won comes ahead of any that did not, and
            // among the others the fewest bubbles left comes first.
            const auto fewest = std::ranges::min_element(
                trials, {}, [](const auto& use) { return std::pair(!use.second.won, use.second.left); });
            // Two dashes keep the later screens in their columns, and skipping the rest avoids
            // reading through the end iterator.
            if (fewest == trials.end()) {
                figures.insert(figures.end(), {"-", "-"});
                continue;
            }
            const auto& [best, result] = *fewest;
            figures.push_back(result.won ? "won" : fmt::format("{}", Percent(result.left, result.opening)));
            figures.emplace_back(PowerupName(best.type));
            // Each use is judged, not just the strongest. Shares are compared by multiplying,
            // without rounding: of 50 bubbles, 4 left gives 400 < 500 and is reported, while 5
            // left is not.
            for (const auto& [trial, outcome] : trials) {
                if (outcome.won) {
                    misses.push_back(fmt::format("Level {} is won by {}.\n", results.number, describe(trial)));
                } else if (outcome.left * 100 < outcome.opening * PowerupLeastLeftPercent) {
                    misses.push_back(fmt::format("Level {} keeps {} of {} bubbles after {}.\n", results.number,
                                                 outcome.left, outcome.opening, describe(trial)));
                }
            }
        }
        // `PrintRow` takes only whole numbers, so this row of mixed texts is printed here.
        fmt::print("| {} | {} | {} | {} |\n", results.number, results.level.name, tried, fmt::join(figures, " | "));
    }
    fmt::print(stderr, "{}", fmt::join(misses, ""));
    return misses.empty();
}

} // namespace Velloran::Fizzlark
