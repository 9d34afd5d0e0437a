#include "OwnWork.h"

#include <filesystem>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "support/Allocations.h"
#include "support/FullDisk.h"
#include "support/TestGame.h"

namespace Velloran::Benchmarks {
namespace {

using namespace Fizzlark;

constexpr int Repetitions = 7;
constexpr int SweepFrames = 120;
/// After a turn: until the last bubble has landed and the praise has faded.
constexpr double Aftermath = 2;

/// Which tenths of a board's rows, counted from the top, are red. What hangs below them falls when they pop.
struct RedBand {
    int from = 0;
    int to = 0;
};

/// Three columns to two rows, so that all of it is on the screen however many bubbles it has.
class Board {
public:
    Board(const benchmark::State& state, RedBand red)
        : rows(RoundToInt(std::sqrt(static_cast<float>(state.range(0)) / 1.5f))), cols(rows * 3 / 2), band(red) {}

    /// Left free, for the shot that pops the band.
    Cell Gap() const { return {0, rows * band.from / 10}; }

    /// In a new app, so that every picture and letter is met for the first time.
    TestGame Play() const {
        BoardRows codes(static_cast<std::size_t>(rows));
        for (int row = 0; row < rows; ++row) {
            for (int col = 0; col < cols; ++col) codes[static_cast<std::size_t>(row)] += {CodeAt({col, row}), ' '};
        }
        return TestGame::Level(codes, {.number = 20, .cols = cols, .moves = 30, .launch = {.render = true}});
    }

private:
    char CodeAt(Cell cell) const {
        if (cell.row < Gap().row || cell.row >= rows * band.to / 10) return "GBYOV"[(cell.col + 2 * cell.row) % 5];
        return cell == Gap() ? '-' : 'R';
    }

    int rows;
    int cols;
    RedBand band;
};

/// The mean frame while the aim swings from wall to wall, which has the path predicted anew all the time.
void Aim(benchmark::State& state) {
    TestGame game = Board(state, {}).Play();
    game.Settle();
    game.Aim(0);
    const Vec2 origin = game.Launcher().shootPoint->Position();
    const std::function<void()> sweep = [&] {
        for (int frame = 0; frame < SweepFrames; ++frame) {
            const float degrees = 70 * std::sin(2 * Pi * static_cast<float>(frame) / SweepFrames);
            game.Move(TestGame::OnScreen(origin + Rotated({0, 2}, degrees)));
        }
    };
    sweep();
    for ([[maybe_unused]] auto iteration : state) {
        const double start = ProcessorMs();
        state.counters["allocations"] += CountAllocations(sweep);
        state.SetIterationTime((ProcessorMs() - start) / SweepFrames / 1000);
    }
}

/// The worst frame from the shot's arrival until all is still again.
void TimeWorstFrame(benchmark::State& state, RedBand band) {
    for ([[maybe_unused]] auto iteration : state) {
        const Board board(state, band);
        TestGame game = board.Play();
        game.Settle();
        bool resolved = false;
        game.Grid().TurnResolved.Attach(game, [&resolved] { resolved = true; });

        double worst = 0;
        double lap = ProcessorMs();
        game.Shoot("R", board.Gap());
        for (double after = 0; after < Aftermath; after += resolved ? TestGame::FrameTime : 0) {
            game.Step();
            const double before = std::exchange(lap, ProcessorMs());
            worst = std::max(worst, lap - before);
        }
        state.SetIterationTime(worst / 1000);
        state.counters["gone"] = static_cast<double>(state.range(0) - std::ssize(game.Grid().GetAllBubbles()));
    }
}

void PopAndDrop(benchmark::State& state) {
    TimeWorstFrame(state, {6, 8});
}

void Collapse(benchmark::State& state) {
    TimeWorstFrame(state, {1, 2});
}

/// A store that another program has made its own, with a trigger and 350,000 rows: 127 MB.
const std::string& LargeForeignStore() {
    constexpr int Rows = 350'000;
    static const TempFolder folder;
    static const std::string path = folder.Path() + "/prefs.db";
    if (std::filesystem::exists(path)) return path;
    sqlite3* database = nullptr;
    sqlite3_open(path.c_str(), &database);
    const std::string sql = fmt::format(
        "CREATE TABLE prefs(key TEXT PRIMARY KEY, value); CREATE TRIGGER stamp AFTER INSERT ON prefs BEGIN SELECT 1; "
        "END;"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {})"
        "INSERT INTO prefs SELECT 'row ' || i, hex(randomblob(150)) FROM n",
        Rows);
    if (sqlite3_exec(database, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        throw std::runtime_error(sqlite3_errmsg(database));
    }
    sqlite3_close(database);
    return path;
}

/// The worst frame on the wall clock of the main menu, for long enough that saving is tried again several times, in a
/// folder whose large foreign store has too little room on its disk for a sound copy.
void SavingFails(benchmark::State& state) {
    constexpr double Seconds = 5 * Prefs::RetryInterval;
    for ([[maybe_unused]] auto iteration : state) {
        const std::string& store = LargeForeignStore();
        const auto size = std::filesystem::file_size(store);
        std::optional<FullDisk> room;
        const auto prepare = [&](TestGame& toured) {
            std::filesystem::copy_file(store, toured.settings.dataFolder + "/prefs.db",
                                       std::filesystem::copy_options::overwrite_existing);
            room.emplace(size * 3 / 4);
        };
        TestGame game = TestGame::Scene("MainMenu", {.prepare = prepare});
        double worst = 0;
        for (int frame = 0; frame < RoundToInt(Seconds / TestGame::FrameTime); ++frame) {
            const double start = WallMs();
            game.Step();
            worst = std::max(worst, WallMs() - start);
        }
        state.SetIterationTime(worst / 1000);
        state.counters["megabytes"] = static_cast<double>(size) / 1e6;
        state.counters["failing"] = Prefs::Trouble() ? 1 : 0;
    }
}

void Repeated(benchmark::internal::Benchmark* timed) {
    timed->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(Repetitions);
}

BENCHMARK(Aim)->Arg(150)->Arg(600)->Arg(2400)->Apply(Repeated);
BENCHMARK(PopAndDrop)->Arg(150)->Apply(Repeated);
BENCHMARK(Collapse)->Arg(150)->Arg(600)->Arg(2400)->Apply(Repeated);
BENCHMARK(SavingFails)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

class Collector : public benchmark::BenchmarkReporter {
public:
    Figures figures;

    bool ReportContext(const Context& /*context*/) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration) continue;
            const std::string name = run.run_name.function_name + '/' + run.run_name.args;
            figures.Add(name, run.GetAdjustedRealTime());
            for (const auto& [counter, value] : run.counters) figures.Add(fmt::format("{}/{}", name, counter), value);
        }
    }
};

} // namespace

Figures MeasureOwnWork() {
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    return std::move(collector.figures);
}

} // namespace Velloran::Benchmarks
