#include <cstdlib>
#include <thread>

#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include "OwnWork.h"
#include "Table.h"
#include "support/TestApp.h"

namespace {

using namespace Velloran;
using namespace Velloran::Benchmarks;

constexpr int Starts = 6;
constexpr int Tours = 3;

double LoadAverage() {
    double load = 0;
    getloadavg(&load, 1);
    return load;
}

/// The floor and the game take turns, so that whatever else the machine does weighs on both.
void RunInWindow(Figures& floor, Figures& game, Figures::Until until) {
    floor.Collect(fmt::format("'{}'", FLOOR), until);
    const TempFolder data;
    game.Collect(fmt::format("'{}' --seed 1 --assets '{}' --data-dir '{}'", TOURED_GAME, BAKED_ASSETS, data.Path()),
                 until);
}

void MeasureAll() {
    const double loadBefore = LoadAverage();
    Figures floor;
    Figures game;
    // The first start fills the disk cache and OpenGL's cache of shaders.
    Figures discarded;
    RunInWindow(discarded, discarded, Figures::Until::FirstFrame);
    for (int i = 0; i < Starts; ++i) RunInWindow(floor, game, Figures::Until::FirstFrame);
    for (int i = 0; i < Tours; ++i) RunInWindow(floor, game, Figures::Until::End);

    PrintTable(floor, game, MeasureOwnWork());
    fmt::print("\n{} processors; load average {:.1f} before the run and {:.1f} after it.\n",
               std::thread::hardware_concurrency(), loadBefore, LoadAverage());
}

} // namespace

/// With Google Benchmark's options it runs only those benchmarks, which is handy under a profiler.
int main(int argc, char** argv) {
    const bool hasOptions = argc > 1;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return EXIT_FAILURE;
    try {
        if (hasOptions) {
            benchmark::RunSpecifiedBenchmarks();
        } else {
            MeasureAll();
        }
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return EXIT_FAILURE;
    }
}
