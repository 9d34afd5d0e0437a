#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace Velloran {

/// A set of physics layers, of which a game can have 32. It starts empty.
class LayerMask {
public:
    constexpr LayerMask() = default;

    static constexpr LayerMask All() { return LayerMask(~0U); }
    /// A name that the game has no layer for adds nothing.
    static LayerMask Of(std::initializer_list<std::string_view> names);

    bool IsEmpty() const { return bits == 0; }
    bool Contains(int layer) const { return (bits & Bit(layer)) != 0; }

    LayerMask operator|(LayerMask other) const { return LayerMask(bits | other.bits); }
    bool operator==(const LayerMask&) const = default;

private:
    static constexpr int LayerLimit = 32;

    constexpr explicit LayerMask(std::uint32_t value) : bits(value) {}
    static std::uint32_t Bit(int layer) { return layer >= 0 && layer < LayerLimit ? 1U << layer : 0; }

    std::uint32_t bits = 0;
};

} // namespace Velloran
