#pragma once

namespace Velloran::Fizzlark {

enum class BubbleType {
    Normal,
    /// Takes two hits, and matches only once the first has cracked it.
    Ice,
    /// A rock: it never matches, holds nothing up and leaves the board only by dropping.
    Wood,
    /// Pops along with a group that pops beside it.
    Dust,
    /// Pops by itself after a few turns.
    Soap,
};

} // namespace Velloran::Fizzlark
