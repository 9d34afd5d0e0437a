#pragma once

#include <cstdint>
#include <iterator>
#include <random>
#include <span>
#include <string>
#include <string_view>

namespace Velloran {

/// Damages sound inputs, mostly in ways that a reader will not turn down at the first byte. A seed gives the same
/// damage on every machine.
class Mutator {
public:
    /// What means something in the format at hand.
    using Words = std::span<const std::string_view>;

    explicit Mutator(std::uint64_t seed) : bits(seed) {}

    std::size_t Below(std::size_t end) { return bits() % end; }
    bool OneIn(std::size_t chances) { return Below(chances) == 0; }
    template <class List>
    const auto& Pick(const List& list) {
        return list[Below(std::size(list))];
    }

    /// Small ones, the ends of the range, and anything between.
    int Int();
    /// Likewise, with the infinities and not-a-number.
    float Float();
    /// A number as text, often one that no type can hold.
    std::string Number();
    /// A time in the stored form, of which any field may be out of range.
    std::string Time();

    /// Flips, cuts and repeats bytes, and puts in words and bad UTF-8.
    std::string Text(std::string text, Words words = {});
    /// Swaps, repeats, nests and retypes the values of a document; now and then it breaks the syntax too.
    std::string Json(std::string json, Words words);

private:
    std::string Repeated(std::string_view piece);
    std::string JsonValue(Words words);
    std::string JsonInPlaceOf(std::string_view value, Words words);

    std::mt19937_64 bits;
};

} // namespace Velloran
