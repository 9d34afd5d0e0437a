/*
 * Plays levels with a bot across many seeds, or tries powerups on opening boards, and turns the
 * outcome into tables and an exit status. The command line fills one Options, which Playtest
 * expands into a flat list of independent tasks. RunAll shares these out among forked processes,
 * and their results come back through shared memory in task order. That order is all that ties a
 * result to its level, screen and seed, so the loops that build a list and those that read it back
 * must match.
 */
#include <atomic>
#include <span>
#include <thread>

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include "bot/Report.h"

namespace Velloran::Fizzlark {
namespace {

constexpr int SpareMoves = 80;

// The keys are also the values that --screen accepts, so the lookup in Conditions finds its shape.
// The default in Options must stay one of them.
const std::map<std::string, Device> ScreensByShape{
    {"9:16", Screens::Phone}, {"9:20", Screens::NotchedPhone}, {"3:4", Screens::Tablet}};

struct Options {
    // Empty means every level.
    std::vector<int> levels;
    unsigned seeds = 20;
    unsigned firstSeed = 1;
    std::string screen = "9:16";
    // The hardware count may be 0 when it is unknown, and no process would then play.
    unsigned jobs = std::max(std::thread::hardware_concurrency(), 1u);
    bool random = false;
    bool calibrate = false;
    bool verify = false;
    bool powerups = false;
};

void Describe(CLI::App& parser, Options& options) {
    // Options copy these defaults when they are added, so this has to come first.
    parser.option_defaults()->always_capture_default();
    parser.add_option("levels", options.levels, "The levels to play")->default_str("all");
    parser.add_option("--seeds", options.seeds, "Games for each level")->check(CLI::PositiveNumber);
    parser.add_option("--first-seed", options.firstSeed, "The seeds count up from this one");
    parser.add_option("-j,--jobs", options.jobs, "Processes to play in")->check(CLI::PositiveNumber);
    auto* screen = parser.add_option("--screen", options.screen, "Its shape")->check(CLI::IsMember(ScreensByShape));
    auto* random = parser.add_flag("--random", options.random, "Shoot at random");
    auto* calibrate = parser.add_flag("--calibrate", options.calibrate, "Play with moves to spare, and suggest limits");
    auto* powerups = parser.add_flag("--powerups", options.powerups,
                                     "Use each powerup on each bubble of the opening board, on every screen, and fail "
                                     "if one wins or leaves less than a tenth");
    parser
        .add_flag("--verify", options.verify,
                  "Play on every screen and at random, try the powerups, and fail if a target is missed")
        ->excludes(screen, random, calibrate, powerups);
    // --random and --calibrate can still be combined with each other and with --screen.
    powerups->excludes(screen, random, calibrate);
}

std::vector<LevelResults> ReadLevels(std::vector<int> numbers) {
    // Assets can be read only while an app runs.
    const TestApp app([](Node&) {});
    if (numbers.empty()) {
        // Stops at the first number without a level, so levels after a gap are played only when
        // they are named.
        for (int number = 1; ReadLevel(number); ++number) numbers.push_back(number);
    }
    std::vector<LevelResults> levels;
    for (const int number : numbers) {
        const std::optional<LevelData> level = ReadLevel(number);
        if (!level) throw std::runtime_error(fmt::format("there is no level {}", number));
        levels.push_back({number, *level});
    }
    return levels;
}

/// One for each series.
std::vector<PlayOptions> Conditions(const Options& options) {
    // The order is the one that PrintVerification expects of the series.
    if (options.verify) {
        return {{}, {.device = Screens::NotchedPhone}, {.device = Screens::Tablet}, {.style = Bot::Style::Random}};
    }
    return {{.device = ScreensByShape.at(options.screen),
             .style = options.random ? Bot::Style::Random : Bot::Style::Careful,
             .moves = options.calibrate ? std::optional(SpareMoves) : std::nullopt}};
}

// Adds no line break, so the faults must end with their own.
void Complain(int level, const Device& device, std::string_view faults) {
    fmt::print(stderr, "Level {}, {}x{}: {}", level, device.screen.x, device.screen.y, faults);
}

/// Nothing, and a complaint, when the game went wrong.
std::optional<PlayResult> Play(const PlayOptions& options) {
    std::string faults;
    // An exception that escaped in a forked process would unwind through RunAll into the code
    // meant for the parent, and the tasks left to that process would go with it.
    try {
        Playthrough playthrough(options);
        const PlayResult result = playthrough.PlayToEnd();
        // A game that reached its end still counts as broken if it reports problems.
        faults = playthrough.Game().Problems();
        if (faults.empty()) return result;
    } catch (const std::exception& error) {
        faults = fmt::format("{}\n", error.what());
    }
    Complain(options.level, options.device, fmt::format("seed {}, {}", options.seed, faults));
    return std::nullopt;
}

std::optional<TrialResult> TryOut(const PowerupTrial& trial) {
    try {
        return Try(trial);
    } catch (const std::exception& error) {
        Complain(trial.level, trial.device,
                 fmt::format("{} on ({}, {}): {}\n", PowerupName(trial.type), trial.target.col, trial.target.row,
                             error.what()));
        return std::nullopt;
    }
}

/// Memory that the processes forked later write to as well. It lasts as long as the program.
template <class T>
std::span<T> Shared(std::size_t count) {
    // With a private mapping each process would write to its own copy, and the parent would see no
    // results.
    void* memory = mmap(nullptr, count * sizeof(T), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) throw std::bad_alloc();
    // Every optional starts out empty, so a task whose process dies halfway reads as one that went
    // wrong.
    std::uninitialized_value_construct_n(static_cast<T*>(memory), count);
    return {static_cast<T*>(memory), count};
}

/// In processes rather than threads, since a process runs one app at a time. Nothing for a task that went wrong.
template <class Task, class Result>
std::span<std::optional<Result>> RunAll(const std::vector<Task>& tasks, unsigned jobs,
                                        std::optional<Result> (*run)(const Task&)) {
    // A Result has to hold its data in place: a pointer into the heap of a child means nothing to
    // the parent.
    const auto results = Shared<std::optional<Result>>(tasks.size());
    auto& next = Shared<std::atomic<std::size_t>>(1).front();
    for (unsigned job = 0; job < jobs; ++job) {
        if (fork() != 0) continue;
        // The shared counter hands each index to one process, so a quick one simply takes more
        // tasks. Each process stops at its first index past the end.
        for (std::size_t task = next++; task < tasks.size(); task = next++) results[task] = run(tasks[task]);
        // Leaves without flushing output that was buffered before the fork, such as the
        // verification table, which would otherwise be printed again by each child.
        std::_Exit(EXIT_SUCCESS);
    }
    while (wait(nullptr) > 0) continue;
    return results;
}

template <class Result>
long Broken(std::span<std::optional<Result>> results) {
    return std::ranges::count_if(results, [](const auto& done) { return !done; });
}

/// Fills in the powerups of each level, and gives the number of uses that went wrong.
long TryPowerups(std::vector<LevelResults>& levels, unsigned jobs) {
    std::vector<PowerupTrial> trials;
    // Each listing launches the level, here, before the processes are forked.
    for (LevelResults& level : levels) {
        level.powerups.assign(std::size(Screens::All), {});
        for (const Device& device : Screens::All)
            std::ranges::move(TrialsOn(level.number, device), std::back_inserter(trials));
    }
    const auto results = RunAll(trials, jobs, &TryOut);
    auto result = results.begin();
    // Trials and results advance together, also past a failed use, which adds no entry to the
    // level.
    for (auto trial = trials.begin(); trial != trials.end(); ++trial, ++result) {
        const auto level = std::ranges::find(levels, trial->level, &LevelResults::number);
        // The position of the screen in Screens::All is its index in the powerups of the level.
        // Devices are told apart by screen size alone.
        const auto* const screen = std::ranges::find_if(
            Screens::All, [&](const Device& device) { return device.screen == trial->device.screen; });
        if (*result)
            level->powerups[static_cast<std::size_t>(screen - std::begin(Screens::All))].emplace_back(*trial, **result);
    }
    return Broken(results);
}

bool Playtest(const Options& options) {
    std::vector<LevelResults> levels = ReadLevels(options.levels);
    if (options.powerups) {
        const long broken = TryPowerups(levels, options.jobs);
        const bool passed = PrintPowerups(levels);
        if (broken > 0) fmt::print(stderr, "{} uses of a powerup went wrong.\n", broken);
        return passed && broken == 0;
    }
    const std::vector<PlayOptions> conditions = Conditions(options);
    std::vector<PlayOptions> games;
    for (const LevelResults& level : levels) {
        // A copy, since the level and the seed are set on it. With 4 conditions and 20 seeds, the
        // fifth seed of the third condition of the second level is task 80 + 40 + 4 = 124.
        for (PlayOptions game : conditions) {
            game.level = level.number;
            for (unsigned i = 0; i < options.seeds; ++i) {
                // Every level and condition gets the same seeds: 1 to 20 by default.
                game.seed = options.firstSeed + i;
                games.push_back(game);
            }
        }
    }

    const auto results = RunAll(games, options.jobs, &Play);
    auto result = results.begin();
    for (LevelResults& level : levels) {
        level.series.resize(conditions.size());
        for (Series& series : level.series) {
            // A broken game enters as a default PlayResult, which keeps the series at full length.
            // It still fails the run through the count below.
            for (unsigned i = 0; i < options.seeds; ++i) series.push_back((*result++).value_or(PlayResult{}));
        }
    }

    bool passed = true;
    long broken = Broken(results);
    if (options.verify) {
        passed = PrintVerification(levels);
        broken += TryPowerups(levels, options.jobs);
        fmt::print("\n");
        // PrintPowerups comes first in the expression so that its table appears even when the
        // verification has failed.
        passed = PrintPowerups(levels) && passed;
    } else if (options.calibrate) {
        PrintCalibration(levels);
    } else {
        PrintSummary(levels);
    }
    if (broken > 0) fmt::print(stderr, "{} games or uses of a powerup went wrong.\n", broken);
    return passed && broken == 0;
}

} // namespace
} // namespace Velloran::Fizzlark

int main(int argc, char** argv) {
    using namespace Velloran::Fizzlark;
    try {
        CLI::App parser("Has a bot play Fizzlark's levels, and prints how it fared as a Markdown table.", "playtest");
        Options options;
        Describe(parser, options);
        // Returns from main by itself after a request for help or a bad argument, with the exit
        // code of the parser.
        CLI11_PARSE(parser, argc, argv);
        return Playtest(options) ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const std::exception& error) {
        fmt::print(stderr, "playtest: {}\n", error.what());
        return EXIT_FAILURE;
    }
}
