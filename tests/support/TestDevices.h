#pragma once

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Devices.h"

namespace Velloran {

/// Moves only when told to. Set `utc` to change the date without time passing.
class SteppedClock : public Clock {
public:
    DateTime utc = DateTime::FromUnixTime(std::chrono::sys_days{std::chrono::year{2030} / 6 / 15}.time_since_epoch());
    TimeSpan localOffset{0};

    void Advance(double seconds) {
        elapsed += seconds;
        utc = utc + std::chrono::round<TimeSpan>(std::chrono::duration<double>(seconds));
    }

    double Seconds() const override { return elapsed; }
    DateTime UtcNow() const override { return utc; }
    TimeSpan LocalOffset(DateTime /*utc*/) const override { return localOffset; }

private:
    double elapsed = 0;
};

class RecordingVibrator : public Vibrator {
public:
    bool canPulse = true;
    /// Milliseconds and amplitude.
    std::vector<std::pair<std::int64_t, int>> pulses;
    int buzzes = 0;

    void Pulse(std::int64_t milliseconds, int amplitude) override {
        if (!canPulse) throw std::runtime_error("no shaped pulses");
        pulses.emplace_back(milliseconds, amplitude);
    }
    void Buzz() override { ++buzzes; }
};

class RecordingBrowser : public Browser {
public:
    std::vector<std::string> opened;

    void Open(const std::string& url) override { opened.push_back(url); }
};

} // namespace Velloran
