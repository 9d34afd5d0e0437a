/*
 * Runs programs through the shell, picks their figures out of what they print, and gives the
 * median of each. `Figures::Collect` passes its own clock reading in the command's environment,
 * and `ReportFirstFrame`, called in the started program, subtracts it from a later reading of the
 * same clock. `Report` writes the very form of line that `Collect` looks for, so the two must
 * change together.
 */
#include "Figures.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <fmt/core.h>

namespace Velloran::Benchmarks {
namespace {

constexpr char StartedAt[] = "BENCHMARK_STARTED_AT";
constexpr char FirstFrameOnly[] = "BENCHMARK_FIRST_FRAME_ONLY";

double Milliseconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

std::string OutputOf(const std::string& command) {
    // NOLINTNEXTLINE(bugprone-command-processor): the commands are our own.
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) throw std::runtime_error("Could not start: " + command);
    std::string output;
    // An int, because a byte of 255 held in a char could pass for EOF and end the reading early.
    for (int next = std::fgetc(pipe); next != EOF; next = std::fgetc(pipe)) output += static_cast<char>(next);
    if (pclose(pipe) != 0) throw std::runtime_error(fmt::format("{}Failed: {}", output, command));
    return output;
}

} // namespace

double WallMs() {
    return Milliseconds(CLOCK_MONOTONIC);
}

double ProcessorMs() {
    return Milliseconds(CLOCK_PROCESS_CPUTIME_ID);
}

// Not `getrusage`, whose peak a program inherits from the one that started it.
double PeakMemoryMb() {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word && word != "VmHWM:") {
    }
    double kilobytes = 0;
    status >> kilobytes;
    return kilobytes / 1024;
}

void Report(std::string_view name, double value) {
    // The newline in front parts the figure from any unfinished line of the program's own output.
    fmt::print("\nfigure {} {}\n", name, value);
    // `std::_Exit` does not flush, so a first frame left in the buffer would be lost.
    std::fflush(stdout);
}

void ReportFirstFrame() {
    if (const char* start = std::getenv(StartedAt)) Report("first_frame", WallMs() - std::stod(start));
    if (std::getenv(FirstFrameOnly)) std::_Exit(EXIT_SUCCESS);
}

void Figures::Collect(const std::string& command, Until until) {
    const std::string brief = until == Until::FirstFrame ? fmt::format("{}=1", FirstFrameOnly) : "";
    // Assignments in front of a command hold for that command alone. Errors join the output, so
    // that `OutputOf` can show them when it throws.
    std::istringstream output(OutputOf(fmt::format("{}={} {} {} 2>&1", StartedAt, WallMs(), brief, command)));
    for (std::string line; std::getline(output, line);) {
        std::istringstream words(line);
        std::string mark;
        std::string name;
        double value = 0;
        if (words >> mark >> name >> value && mark == "figure") Add(name, value);
    }
}

double Figures::Median(const std::string& name) const {
    const auto found = samples.find(name);
    if (found == samples.end()) throw std::runtime_error("Nothing has measured " + name);
    std::vector<double> sorted = found->second;
    std::ranges::sort(sorted);
    // Of 6 samples these are sorted[2] and sorted[3]; of 5, both are sorted[2].
    return (sorted[(sorted.size() - 1) / 2] + sorted[sorted.size() / 2]) / 2;
}

} // namespace Velloran::Benchmarks
