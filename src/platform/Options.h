#pragma once

#include <optional>
#include <span>
#include <string>

#include "engine/App.h"

namespace Velloran::Platform {

/// Reads the command line, which stands in for the phone. Gives nothing when it has only printed the help; throws,
/// with one line for the player, when an option is wrong.
std::optional<AppSettings> ReadOptions(std::span<const char* const> arguments, const GameDefinition& game);

} // namespace Velloran::Platform
