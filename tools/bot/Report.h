#pragma once

#include <string>
#include <vector>

#include "bot/Playthrough.h"
#include "bot/PowerupTrial.h"

namespace Velloran::Fizzlark {

/// The games of one level under the same conditions, one for each seed.
using Series = std::vector<PlayResult>;

/// Every powerup tried on the opening board on one screen.
using Trials = std::vector<std::pair<PowerupTrial, TrialResult>>;

struct LevelResults {
    int number = 0;
    LevelData level;
    std::vector<Series> series;
    /// One for each of `Screens::All`.
    std::vector<Trials> powerups;
};

// Each of these prints a Markdown table with a row for every level.

/// From one series.
void PrintSummary(const std::vector<LevelResults>& levels);
/// From one series played with moves to spare: how long the wins take, and the limits that this suggests.
void PrintCalibration(const std::vector<LevelResults>& levels);
/// From four series: 9:16, 9:20, 3:4, and the random player at 9:16. False when a level misses a target.
bool PrintVerification(const std::vector<LevelResults>& levels);
/// From the powerups on every screen: the share of the bubbles that the best use of one leaves. False when one wins a
/// level, or leaves less than a tenth of it.
bool PrintPowerups(const std::vector<LevelResults>& levels);

} // namespace Velloran::Fizzlark
