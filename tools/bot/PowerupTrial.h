#pragma once

#include <optional>
#include <vector>

#include "board/powerups/PowerupType.h"
#include "bot/Playthrough.h"

namespace Velloran::Fizzlark {

/// One powerup used on a level's opening board, before any shot.
struct PowerupTrial {
    int level = 1;
    Device device;
    PowerupType type = PowerupType::Pin;
    /// The bubble tapped, or the one that the fireball is aimed at.
    Cell target;
};

struct TrialResult {
    bool won = false;
    int opening = 0;
    int left = 0;
};

/// Every use of every powerup that a player could make on the opening board: a tap on each bubble in view that the
/// powerup takes, and a fireball aimed at each of them. A colour ball pops the same whichever bubble of a colour is
/// tapped, so it is tried on one of each.
std::vector<PowerupTrial> TrialsOn(int level, const Device& device);

/// Throws when the powerup was not used, or the game went wrong.
TrialResult Try(const PowerupTrial& trial);

} // namespace Velloran::Fizzlark
