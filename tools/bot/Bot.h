#pragma once

#include <cstdint>
#include <random>

namespace Velloran::Fizzlark {

class GridManager;
class Shooter;

/// A player. It only decides; whoever holds it works the pointer.
class Bot {
public:
    enum class Style {
        /// Takes the best shot in view, without planning ahead, and aims a little unsteadily.
        Careful,
        /// Fires anywhere.
        Random,
    };

    struct Move {
        /// Swap the two bubbles first.
        bool swap = false;
        /// To the right of straight up.
        float degrees = 0;
    };

    explicit Bot(std::uint32_t seed, Style playing = Style::Careful) : style(playing), generator(seed) {}

    /// The board must be at rest and the launcher loaded.
    Move Choose(const GridManager& grid, const Shooter& launcher);

private:
    /// From -1 to 1.
    float Waver();

    Style style;
    /// Its own, so that thinking leaves the game's colours as they are.
    std::mt19937 generator;
};

} // namespace Velloran::Fizzlark
