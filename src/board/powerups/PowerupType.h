#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace Velloran::Fizzlark {

enum class PowerupType { Pin, Bomb, ColorBall, Fireball };

inline constexpr std::array AllPowerups{PowerupType::Pin, PowerupType::Bomb, PowerupType::ColorBall,
                                        PowerupType::Fireball};

/// As logs and ad placements spell it; empty for none.
constexpr std::string_view PowerupName(std::optional<PowerupType> type) {
    constexpr std::array<std::string_view, AllPowerups.size()> Names{"Pin", "Bomb", "ColorBall", "Fireball"};
    return type ? Names.at(static_cast<std::size_t>(*type)) : "";
}

} // namespace Velloran::Fizzlark
