#pragma once

#include <optional>

#include "support/TestGame.h"

// What a player can do with one finger and no keys, going by what is on the screen.
namespace Velloran::Fizzlark::Finger {

/// A point on the screen at which a press would reach that element.
std::optional<Vec2> PointOn(Node& element);

// Each taps its way through whatever is open, and is false when that leads nowhere.

/// Gets a paused level running again, without leaving it.
bool Resume(TestGame& game);
/// Reaches the map with nothing open over it.
bool GoToMap(TestGame& game);
/// Begins the next level, which takes a life.
bool StartLevel(TestGame& game);

} // namespace Velloran::Fizzlark::Finger
