#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

/// What the benchmarks measure with, and how the programs in a window hand their figures to the one that started them.
namespace Velloran::Benchmarks {

/// A scene is left alone for so many frames, and then timed over so many.
inline constexpr int WarmUpFrames = 45;
inline constexpr int TimedFrames = 90;

/// The same clock in every process.
double WallMs();
/// Of all threads: software OpenGL and the sound mixer work on their own.
double ProcessorMs();
double PeakMemoryMb();

/// A line on standard output.
void Report(std::string_view name, double value);
/// Reports how long ago `Figures::Collect` started this program, and ends it there if that is all it was started for.
void ReportFirstFrame();

/// Samples by name.
class Figures {
public:
    enum class Until { FirstFrame, End };

    void Add(const std::string& name, double value) { samples[name].push_back(value); }
    /// Runs a program and adds what it reports. Throws when it fails.
    void Collect(const std::string& command, Until until);

    /// Throws for a figure that nothing has reported.
    double Median(const std::string& name) const;

private:
    std::map<std::string, std::vector<double>> samples;
};

} // namespace Velloran::Benchmarks
